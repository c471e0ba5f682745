/*
 * Builds, reads, writes and post-processes one saved card design. A record is filled from a live
 * card or from file text; its pictures stay PNG bytes, and the getters decode them into mutable
 * slots on first use. Size questions go to the layout first and to the side-A image next. The two
 * QR passes run as routines that walk the embedded pictures one at a time and share the entries
 * with the record, so a replacement made by a pass lands in the record itself.
 */
#include "card/records/NameCardSaveData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "card/records/CardPicture.h"
#include "core/AsyncOperationRunner.h"
#include "core/QrCodeHelper.h"
#include "engine/io/Ulid.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureConversion.h"

namespace Quor::Model::Data::NameCard {

namespace {

// The smallest positive float, about 1.4e-45. Compared against it, a size counts as set as soon as
// it is above zero, and two ordinary sizes count as equal only when they are identical.
constexpr double Epsilon = static_cast<double>(std::numeric_limits<float>::denorm_min());
constexpr std::string_view PlaceholderText = "000000";

using Entries = std::vector<std::shared_ptr<NameCardSaveData::UniqueData>>;

// Null entries and entries without bytes don't count, the same test by which both routines skip an
// entry.
bool HasPicture(const Entries& entries) {
    for (const auto& entry : entries)
        if (entry && !entry->data.empty()) return true;
    return false;
}

// The text of the picture's QR code; nullopt for no code or an unreadable picture.
Engine::Routine CoReadQr(std::shared_ptr<NameCardSaveData::UniqueData> entry,
                         std::shared_ptr<std::optional<std::string>> text) {
    // The callers reuse one text for the whole loop, so the previous picture's result has to go
    // first; otherwise a picture that can't be decoded would pass for the one before it.
    text->reset();
    auto texture = CardPicture::Decode(entry->data);
    if (!texture) co_return;
    auto read = Core::QrCodeHelper::ReadQrAsync(texture);
    co_yield read;
    if (read->success()) *text = read->result();
}

// The placeholder is excluded by name, so a picture that ResetQrAsync has already replaced isn't
// taken for a card id again. Empty text and text that doesn't parse as a ULID are refused too.
bool IsCardId(const std::optional<std::string>& text) {
    return text && !text->empty() && *text != PlaceholderText && Engine::Io::Ulid::Parse(*text).has_value();
}

// Stops at the first picture that is neither code. A picture that can't be decoded or holds no
// readable code leaves the text unset and so counts as a user's picture. With a placeholder, a
// photo and a card code, the photo gives true and the third is never read.
Engine::Routine CoCheckUseRawImage(Entries entries, std::function<void(bool)> callback) {
    auto text = std::make_shared<std::optional<std::string>>();
    for (const auto& entry : entries) {
        if (!entry || entry->data.empty()) continue;
        co_yield CoReadQr(entry, text);
        const bool qrOfCard = text->has_value() && (**text == PlaceholderText || IsCardId(*text));
        if (!qrOfCard) {
            if (callback) callback(true);
            co_return;
        }
    }
    if (callback) callback(false);
}

Bytes PlaceholderPng() {
    auto texture = Core::QrCodeHelper::CreateTexture(PlaceholderText, Engine::Color::black(), true, 256, 256);
    return Engine::Render::PngCodec::Encode(Engine::Render::ToImage(*texture));
}

// The entry list is a copy but its pointers are shared, so new bytes show in the record. Only the
// bytes change; the key stays, and the image object naming it still finds its picture.
Engine::Routine CoResetQr(Entries entries, std::function<void()> callback) {
    auto text = std::make_shared<std::optional<std::string>>();
    std::optional<Bytes> placeholder;
    for (const auto& entry : entries) {
        if (!entry || entry->data.empty()) continue;
        co_yield CoReadQr(entry, text);
        if (!IsCardId(*text)) continue;
        // Encoded only when the first card code turns up, then copied into each later match.
        if (!placeholder) placeholder = PlaceholderPng();
        entry->data = *placeholder;
    }
    if (callback) callback();
}

} // namespace

// ---- ProfileSaveData

NameCardSaveData::ProfileSaveData::ProfileSaveData(const ProfileInfoData* profile) {
    if (!profile) return;
    producerName = profile->producerName.value_or("");
    officeName = profile->officeName.value_or("");
    comment = profile->comment.value_or("");
    if (profile->idolIds) idolIds = *profile->idolIds;
    if (profile->sns && !profile->sns->empty()) {
        for (const auto& account : *profile->sns) {
            // A null account still adds 0 and an empty text, which keeps both arrays the same
            // length and the pairs aligned by index.
            snsTypeId.push_back(account ? account->typeId : 0);
            snsAccount.push_back(account ? account->account.value_or("") : "");
        }
    }
}

// Absent values don't survive the round trip: a profile without a comment or accounts comes back
// with an empty comment and an empty list. With three types and two account texts, two accounts
// result.
std::shared_ptr<ProfileInfoData> NameCardSaveData::ProfileSaveData::ConvertProfileInfoData() const {
    auto profile = std::make_shared<ProfileInfoData>();
    profile->producerName = producerName;
    profile->officeName = officeName;
    profile->idolIds = IntList(idolIds);
    RecordList<SnsAccountData>::Elements accounts;
    const std::size_t pairs = std::min(snsTypeId.size(), snsAccount.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        auto account = std::make_shared<SnsAccountData>();
        account->typeId = snsTypeId[i];
        account->account = snsAccount[i];
        accounts.push_back(std::move(account));
    }
    profile->sns = RecordList<SnsAccountData>(std::move(accounts));
    profile->comment = comment;
    return profile;
}

// Reads the members through this while it is being iterated, so the profile part must outlive the
// generator.
Core::Generator<std::string> NameCardSaveData::ProfileSaveData::GetUsingInCardTexts() const {
    for (const std::string* text : {&producerName, &officeName, &comment})
        if (!text->empty()) co_yield *text;
    for (const std::string& account : snsAccount)
        if (!account.empty()) co_yield account;
}

// ---- the record

NameCardSaveData::NameCardSaveData(std::string title, Bytes fullSideA, Bytes fullSideB, Bytes thumbSideA,
                                   Bytes thumbSideB, const ProfileInfoData* profile)
    : titleName(std::move(title)), thumbnailSideA(std::move(thumbSideA)), thumbnailSideB(std::move(thumbSideB)),
      fullCardSideA(std::move(fullSideA)), fullCardSideB(std::move(fullSideB)),
      profileData(std::make_shared<ProfileSaveData>(profile)) {}

NameCardSaveData::NameCardSaveData(std::string title, LiveCard* liveCard, Bytes fullSideA, Bytes fullSideB,
                                   Bytes thumbSideA, Bytes thumbSideB, const ProfileInfoData* profile)
    : NameCardSaveData(std::move(title), std::move(fullSideA), std::move(fullSideB), std::move(thumbSideA),
                       std::move(thumbSideB), profile) {
    // Without a card the delegated constructor's result stands, with updatedDate still 0.
    if (!liveCard) return;
    for (const LiveCard::Picture& picture : liveCard->PicturesToSave()) {
        auto entry = std::make_shared<UniqueData>();
        if (picture.texture) {
            entry->key = picture.key;
            entry->data = Engine::Render::EncodePng(*picture.texture);
        }
        // Added even when the object shows no texture, so the entries match PicturesToSave one to
        // one.
        uniqueData.push_back(std::move(entry));
    }
    // Must come before WriteLayout, so that the layout is written with the account icons already
    // ordinary. If no layout comes back, the default one stays.
    liveCard->ClearOptionProfileIcons();
    if (auto layout = liveCard->WriteLayout()) nameCardCanvasData = std::move(layout);
    updatedDate = DateTime::Now().ticks();
}

NameCardSaveData::Texture NameCardSaveData::ConvertToTexture2D(std::span<const std::uint8_t> bytes) {
    return CardPicture::Decode(bytes);
}

// Bytes that fail to decode leave the slot null, so each later call tries again. Once the slot is
// filled, changed bytes don't show until CleanMemory empties it.
NameCardSaveData::Texture NameCardSaveData::Decoded(Texture& slot, const Bytes& bytes) const {
    if (!slot && !bytes.empty()) slot = ConvertToTexture2D(bytes);
    return slot;
}

NameCardSaveData::SpritePtr NameCardSaveData::SpriteOf(SpritePtr& slot, const Texture& texture) const {
    if (!slot) slot = CardPicture::SpriteOf(texture);
    return slot;
}

NameCardSaveData::Texture NameCardSaveData::thumbnailSideATex() const {
    return Decoded(_thumbnailSideATex, thumbnailSideA);
}
NameCardSaveData::Texture NameCardSaveData::thumbnailSideBTex() const {
    return Decoded(_thumbnailSideBTex, thumbnailSideB);
}
NameCardSaveData::Texture NameCardSaveData::fullSideATex() const { return Decoded(_fullSideATex, fullCardSideA); }
NameCardSaveData::Texture NameCardSaveData::fullSideBTex() const { return Decoded(_fullSideBTex, fullCardSideB); }

NameCardSaveData::SpritePtr NameCardSaveData::thumbnailSideASprite() const {
    // The kept sprite is tested first, because asking for the texture would decode the PNG even
    // when the sprite already exists.
    return _thumbnailSideASprite ? _thumbnailSideASprite : SpriteOf(_thumbnailSideASprite, thumbnailSideATex());
}
NameCardSaveData::SpritePtr NameCardSaveData::thumbnailSideBSprite() const {
    return _thumbnailSideBSprite ? _thumbnailSideBSprite : SpriteOf(_thumbnailSideBSprite, thumbnailSideBTex());
}
NameCardSaveData::SpritePtr NameCardSaveData::fullSideASprite() const {
    return _fullSideASprite ? _fullSideASprite : SpriteOf(_fullSideASprite, fullSideATex());
}
NameCardSaveData::SpritePtr NameCardSaveData::fullSideBSprite() const {
    return _fullSideBSprite ? _fullSideBSprite : SpriteOf(_fullSideBSprite, fullSideBTex());
}

bool NameCardSaveData::hasBothSides() const {
    return (hasSideAThumbnail() && hasSideBThumbnail()) || (hasSideACard() && hasSideBCard());
}

std::shared_ptr<ProfileInfoData> NameCardSaveData::profile() const {
    return profileData ? profileData->ConvertProfileInfoData() : nullptr;
}

// May decode the side-A image as a side effect. An image that can't be decoded gives the same
// answer as none: LongSide here and ShortSide in height(), hence landscape.
double NameCardSaveData::width() const {
    if (nameCardCanvasData && nameCardCanvasData->width > Epsilon) return nameCardCanvasData->width;
    if (fullCardSideA.empty()) return NameCardSerializeData::LongSide;
    auto texture = fullSideATex();
    return texture ? texture->width() : NameCardSerializeData::LongSide;
}

double NameCardSaveData::height() const {
    if (nameCardCanvasData && nameCardCanvasData->height > Epsilon) return nameCardCanvasData->height;
    if (fullCardSideA.empty()) return NameCardSerializeData::ShortSide;
    auto texture = fullSideATex();
    return texture ? texture->height() : NameCardSerializeData::ShortSide;
}

void NameCardSaveData::StandardizedSizeIfNeed() {
    // Both sizes are taken before the layout is touched, since width() and height() read the very
    // fields written below. A 400 x 600 image without a layout size gives a portrait layout,
    // ShortSide by LongSide; a square also becomes portrait.
    const double w = width();
    const double h = height();
    const double targetWidth = w > h ? NameCardSerializeData::LongSide : NameCardSerializeData::ShortSide;
    const double targetHeight = w > h ? NameCardSerializeData::ShortSide : NameCardSerializeData::LongSide;
    if (!nameCardCanvasData) nameCardCanvasData = std::make_shared<NameCardSerializeData>();
    // The stored value is compared, not the fallback: a layout without a size gets one.
    if (std::abs(nameCardCanvasData->width - targetWidth) > Epsilon) nameCardCanvasData->width = targetWidth;
    if (std::abs(nameCardCanvasData->height - targetHeight) > Epsilon) nameCardCanvasData->height = targetHeight;
}

// The PNG bytes stay, so the texture getters can decode again on the next call.
void NameCardSaveData::CleanMemory() {
    _thumbnailSideATex.reset();
    _thumbnailSideBTex.reset();
    _thumbnailSideASprite.reset();
    _fullSideATex.reset();
    _fullSideBTex.reset();
}

Bytes NameCardSaveData::GetBinary() const {
    const std::string text = WriteRecordText(*this);
    return Bytes(text.begin(), text.end());
}

// The layout and the profile part are read as the caller iterates, so the record must stay alive
// and unchanged until the end.
Core::Generator<std::string> NameCardSaveData::GetUsingInCardTexts() {
    if (nameCardCanvasData) {
        for (bool sideA : {true, false}) {
            auto& objects = sideA ? nameCardCanvasData->sideAObjectsData() : nameCardCanvasData->sideBObjectsData();
            for (const auto& object : objects) {
                if (!object) continue;
                std::string text = object->GetStringValue("text_string", "");
                if (!text.empty()) co_yield std::move(text);
            }
        }
    }
    if (profileData)
        for (const std::string& text : profileData->GetUsingInCardTexts()) co_yield text;
}

void NameCardSaveData::CheckUseRawImageAsync(std::function<void(bool)> callback) const {
    if (!HasPicture(uniqueData)) {
        if (callback) callback(false);
        return;
    }
    // The routine gets its own copy of the entry list, so its pictures stay alive even if the
    // record goes away before the callback.
    AsyncOperationRunner::Run(CoCheckUseRawImage(uniqueData, std::move(callback)));
}

// Returns before the pictures are replaced; a caller that wants the new codes in the written file
// has to wait for the callback.
void NameCardSaveData::ResetQrAsync(std::function<void()> callback) {
    if (!HasPicture(uniqueData)) {
        if (callback) callback();
        return;
    }
    AsyncOperationRunner::Run(CoResetQr(uniqueData, std::move(callback)));
}

std::string NameCardSaveData::WriteRecordText(const NameCardSaveData& record) {
    // An estimate of the text length, four characters per picture byte plus room for keys and
    // punctuation. An entry with 1000 bytes and a 10-character key adds 4042; a 100-character side
    // text adds 128, a quarter being spare for escapes.
    std::size_t size = 1024;
    for (const Bytes* bytes :
         {&record.thumbnailSideA, &record.thumbnailSideB, &record.fullCardSideA, &record.fullCardSideB})
        size += bytes->size() * 4;
    for (const auto& entry : record.uniqueData)
        if (entry) size += entry->data.size() * 4 + entry->key.size() + 32;
    if (record.nameCardCanvasData)
        for (const auto* side : {&record.nameCardCanvasData->sideADataArr, &record.nameCardCanvasData->sideBDataArr})
            for (const std::string& text : *side) size += text.size() + text.size() / 4 + 3;
    return WriteLocalRecord(record, size);
}

// ReadLimits bound the parsing itself; the entry count and the layout's own bounds are checked on
// the parsed record. 1000 entries pass, 1001 refuse the whole record, and a record without a
// layout is accepted.
std::optional<NameCardSaveData> NameCardSaveData::ReadRecordText(std::span<const std::uint8_t> text) {
    auto record = ReadLocalRecord<NameCardSaveData>(text, ReadLimits);
    if (!record) return std::nullopt;
    if (record->uniqueData.size() > MaxUniqueData) return std::nullopt;
    if (record->nameCardCanvasData && !record->nameCardCanvasData->WithinBounds()) return std::nullopt;
    return record;
}

} // namespace Quor::Model::Data::NameCard
