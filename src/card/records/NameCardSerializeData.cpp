/*
 * Turns the stored texts of a card's two sides into object records and binds idol images and
 * profile texts into those records. Each side's list is an optional, filled on first access and
 * emptied when new texts are applied. Edits made here live in the records alone, so parsing a side
 * again drops them. Work across both sides runs through ForEachObject, whose visitor ends the walk
 * by returning true. Account texts are matched to accounts by their endings, because the binding
 * step may put a prefix in front of the account's own text.
 */
#include "card/records/NameCardSerializeData.h"

#include <algorithm>
#include <charconv>

#include "card/records/IdolImageSizeRequests.h"
#include "card/records/NameCardRecordHooks.h"
#include "core/ExClass.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"

namespace Quor::Model::Data {

namespace {

constexpr std::string_view ProfileTagKey = "text_profile_tag";
constexpr std::string_view TextStringKey = "text_string";
constexpr std::string_view RelativeIconKey = "text_op_profile_relative_icon";
constexpr std::string_view IconTemplateKey = "is_op_profile_relative";
constexpr std::string_view CommonMaterialKey = "common_material_key";
constexpr std::string_view ObjectRefKey = "object_ref_key";

using ProfileTag = QuorDefines::ProfileTag;
// The tag as a plain number, for the searches further down that compare it with GetIntValue
// instead of going through ParseTag.
constexpr std::int32_t OptionTag = static_cast<std::int32_t>(ProfileTag::Option);

// Length of the white space (Unicode White_Space) starting at text[i], 0 when there is none.
std::size_t SpaceAt(std::string_view text, std::size_t i) {
    // The unsigned cast matters: where char is signed, bytes from 0x80 up are negative and the
    // comparisons with 0xE1 and 0xE2 below could not match.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    // substr clips at the end of the text, so a sequence cut short there compares unequal and
    // nothing is read past the end.
    auto is = [&](std::string_view seq) { return text.substr(i, seq.size()) == seq; };
    if (is("\xC2\x85") || is("\xC2\xA0")) return 2;
    if (c == 0xE1 && is("\xE1\x9A\x80")) return 3; // U+1680
    if (c == 0xE2 && i + 2 < text.size()) {
        const auto b1 = static_cast<unsigned char>(text[i + 1]), b2 = static_cast<unsigned char>(text[i + 2]);
        // U+2000..U+200A, U+2028, U+2029, U+202F, U+205F
        if (b1 == 0x80 && (b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) return 3;
        if (b1 == 0x81 && b2 == 0x9F) return 3;
    }
    if (is("\xE3\x80\x80")) return 3; // U+3000, the full-width space of Japanese texts
    return 0;
}

std::size_t SpaceEndingAt(std::string_view text, std::size_t end) {
    // A length counts only when the space found fills the whole gap up to end. For a text ending
    // in E3 80 80, lengths 1 and 2 start on a continuation byte and give 0, then length 3 matches.
    for (std::size_t length : {std::size_t{1}, std::size_t{2}, std::size_t{3}})
        if (end >= length && SpaceAt(text, end - length) == length) return length;
    return 0;
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end)
        if (std::size_t n = SpaceAt(text, begin); n && begin + n <= end)
            begin += n;
        else
            break;
    // A text of white space alone is used up by the first loop, so begin already equals end here
    // and the result is empty.
    while (end > begin)
        if (std::size_t n = SpaceEndingAt(text, end); n && end - n >= begin)
            end -= n;
        else
            break;
    return std::string(text.substr(begin, end - begin));
}

std::optional<std::int32_t> ParseTag(std::string_view text) {
    // Surrounding white space and a sign are allowed, as the tag was always read.
    std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    // from_chars accepts a leading minus but not a plus, so the plus is dropped by hand: " +4 " is
    // trimmed to "+4" and read as 4.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must fill the whole trimmed text and fit 32 bits. "4x" stops before the end and
    // gives no tag, as do an empty text and an overflowing one.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::string AccountText(const std::shared_ptr<SnsAccountData>& account) {
    return account && account->account ? *account->account : std::string();
}

DetailProfileType AccountKind(const std::shared_ptr<SnsAccountData>& account) {
    return account ? account->detailProfileType() : DetailProfileType::None;
}

// The first account whose whole text ends the text. An empty account text shows nothing, so it
// ends no text.
const std::shared_ptr<SnsAccountData>* FindAccountEnding(std::string_view text,
                                                         NameCardSerializeData::Accounts accounts) {
    for (const auto& account : accounts) {
        const std::string accountText = AccountText(account);
        if (!accountText.empty() && text.ends_with(accountText)) return &account;
    }
    return nullptr;
}

} // namespace

// _liveness is left out on purpose of the list, so the copy starts with its own; size requests
// still pending for the source keep checking the source's token.
NameCardSerializeData::NameCardSerializeData(const NameCardSerializeData& other)
    : width(other.width), height(other.height), sideADataArr(other.sideADataArr), sideBDataArr(other.sideBDataArr),
      hasBothSides(other.hasBothSides), _sideAObjectsData(CopyList(other._sideAObjectsData)),
      _sideBObjectsData(CopyList(other._sideBObjectsData)) {}

NameCardSerializeData& NameCardSerializeData::operator=(const NameCardSerializeData& other) {
    // Builds the full copy first and then moves it in, so a copy that throws leaves this layout as
    // it was.
    if (this != &other) *this = NameCardSerializeData(other);
    return *this;
}

std::optional<NameCardSerializeData::ObjectList> NameCardSerializeData::CopyList(
    const std::optional<ObjectList>& list) {
    if (!list) return std::nullopt;
    ObjectList copy;
    copy.reserve(list->size());
    // Null entries stay null in their places, so positions in the copy match the source; other
    // records are copied into new objects instead of sharing the pointer.
    for (const auto& record : *list)
        copy.push_back(record ? std::make_shared<NameCardObjectSerializeData>(*record) : nullptr);
    return copy;
}

NameCardSerializeData::ObjectList& NameCardSerializeData::sideAObjectsData() {
    // An empty optional means "not parsed yet", which differs from a parsed side without objects.
    // The returned reference is to the kept list, so edits through it last until the side is reset
    // or parsed again.
    if (!_sideAObjectsData) _sideAObjectsData = ConvertToObjectData(sideADataArr);
    return *_sideAObjectsData;
}

NameCardSerializeData::ObjectList& NameCardSerializeData::sideBObjectsData() {
    if (!_sideBObjectsData) _sideBObjectsData = ConvertToObjectData(sideBDataArr);
    return *_sideBObjectsData;
}

NameCardSerializeData::ObjectList NameCardSerializeData::ConvertToObjectData(const std::vector<std::string>& texts) {
    ObjectList list;
    list.reserve(texts.size());
    // Skipped texts leave no gap, so a record's index can differ from its text's index: with three
    // texts and the second unreadable, the third text becomes record 1.
    for (const std::string& text : texts)
        if (auto record = NameCardObjectSerializeData::FromJson(text))
            list.push_back(std::make_shared<NameCardObjectSerializeData>(std::move(*record)));
    return list;
}

void NameCardSerializeData::ApplySideADataArr(std::vector<std::string> texts) {
    sideADataArr = std::move(texts);
    // Without the reset the getter would go on returning records made from the old texts.
    _sideAObjectsData.reset();
}

void NameCardSerializeData::ApplySideBDataArr(std::vector<std::string> texts) {
    sideBDataArr = std::move(texts);
    _sideBObjectsData.reset();
}

bool NameCardSerializeData::IsEditedSide(bool sideA) {
    // A record without the key reads as false and therefore counts as placed by the user. Asking
    // may parse the side, which is why this method is not const.
    for (const auto& record : sideA ? sideAObjectsData() : sideBObjectsData())
        if (record && !record->GetBoolValue("create_first_key", false)) return true;
    return false;
}

bool NameCardSerializeData::WithinBounds() const {
    // Counts the stored texts, not the parsed records, and exactly MaxObjectsPerSide still passes.
    return sideADataArr.size() <= MaxObjectsPerSide && sideBDataArr.size() <= MaxObjectsPerSide;
}

} // namespace Quor::Model::Data

namespace Quor::Model::Data {

template <class Visit>
void NameCardSerializeData::ForEachObject(Visit&& visit) {
    // Both sides are parsed before the first visit, as the list of pointers is built first. A
    // visitor may therefore start another walk, but it must not replace or reset a list while this
    // one is iterating.
    for (ObjectList* list : {&sideAObjectsData(), &sideBObjectsData()})
        for (const auto& record : *list)
            if (record && visit(*record)) return;
}

bool NameCardSerializeData::HoldsParsed(const NameCardObjectSerializeData& record) const {
    // Compares addresses, so an equal record parsed anew is not taken for the old one. An unparsed
    // side is passed over.
    for (const auto* list : {&_sideAObjectsData, &_sideBObjectsData})
        if (*list && std::any_of((*list)->begin(), (*list)->end(), [&](const auto& r) { return r.get() == &record; }))
            return true;
    return false;
}

// ---- idol, direction and sides

void NameCardSerializeData::ApplyIdolData(const std::string& materialKey, std::int64_t targetRefKey,
                                          std::function<void()> onApplied) {
    auto material = NameCardRecordHooks::FindIdolMaterial(materialKey);
    // Nothing will be requested on this path, so the callback runs here; otherwise a caller
    // waiting for it would never continue.
    if (!material || !material->isAutoDesignUsage) {
        if (onApplied) onApplied();
        return;
    }
    const std::int32_t cardWidth = ExClass::CentimeterToPixel(width);
    const std::int32_t cardHeight = ExClass::CentimeterToPixel(height);
    // A size that arrives after this layout is gone, or for a record replaced in its lists
    // meanwhile (a side parsed again), changes nothing.
    auto requests = std::make_shared<IdolImageSizeRequests>(
        std::move(onApplied), [alive = _liveness.token(), this](const NameCardObjectSerializeData& record) {
            // The token is tested first because HoldsParsed reads this layout, which must not be
            // touched once it is destroyed.
            return !alive.expired() && HoldsParsed(record);
        });
    ForEachObject([&](NameCardObjectSerializeData& record) {
        record.ApplyIdolData(*material, cardWidth, cardHeight, targetRefKey, false, requests);
        return false;
    });
    // Comes after the walk, when each record has been handed the shared requests object, so that
    // completion covers both sides.
    requests->Close();
}

void NameCardSerializeData::ApplyDirectionSetting(bool landscape) {
    // For example, 9.9 by 6.3 with landscape false compares true with false and becomes 6.3 by
    // 9.9. Asking again changes nothing.
    if ((width > height) != landscape) std::swap(width, height);
}

void NameCardSerializeData::ApplySideSetting(bool bothSides) {
    hasBothSides = bothSides;
    // One side needs an empty list, not an empty optional: the getter would answer the latter by
    // parsing sideBDataArr and bringing the back's objects in again.
    _sideBObjectsData = bothSides ? ConvertToObjectData(sideBDataArr) : ObjectList{};
}

// ---- profile binding

void NameCardSerializeData::ApplyProfileData(const ProfileInfoData* profile) {
    // Each side is bound by its own call, so idols and accounts are counted from the first again
    // on side B, and the icon style is looked up per side.
    ReplaceProfileContentByTagId(sideAObjectsData(), profile);
    ReplaceProfileContentByTagId(sideBObjectsData(), profile);
}

void NameCardSerializeData::ReplaceProfileContentByTagId(ObjectList& objects, const ProfileInfoData* profile) {
    const std::int32_t style = GetSettingIconDesignStyle(objects);
    std::vector<NameCardObjectSerializeData*> tagged;
    // A missing tag reads as "0" and means an ordinary object. The raw pointers stay valid because
    // the list keeps its records throughout this method.
    for (const auto& record : objects)
        if (record && record->GetStringValue(ProfileTagKey, "0") != "0") tagged.push_back(record.get());
    // From the top of the card down; at one height the lower layer first.
    std::stable_sort(tagged.begin(), tagged.end(),
                     [](const auto* a, const auto* b) { return a->localPosition.y > b->localPosition.y; });

    const std::vector<std::string> idolNames = profile ? profile->IdolNames() : std::vector<std::string>{};
    // A view into the profile's own list, not a copy; without a profile or its accounts it is
    // empty and every account slot counts as surplus.
    const std::span<const std::shared_ptr<SnsAccountData>> accounts =
        profile && profile->sns ? std::span<const std::shared_ptr<SnsAccountData>>(*profile->sns)
                                : std::span<const std::shared_ptr<SnsAccountData>>{};
    auto text = [](const Text& value) { return value.value_or(""); };
    // Shared by all tagged records, so slots are filled in the sorted order. With two idol names
    // and three idol texts, the topmost two get the names and the third gets "".
    std::size_t idolCounter = 0, accountCounter = 0;

    for (NameCardObjectSerializeData* record : tagged) {
        // Walks by index and asks for the size each turn, so the loop stays valid even if a
        // SetStringValue call below adds an entry to dataArray.
        for (std::size_t i = 0; i < record->dataArray.size(); ++i) {
            if (record->dataArray[i].key != ProfileTagKey) continue;
            const auto tag = ParseTag(record->dataArray[i].value);
            // A tag that is no number leaves the text untouched, unlike a number without a case,
            // which clears it.
            if (!tag) continue;
            std::string bound;
            switch (static_cast<ProfileTag>(*tag)) {
            case ProfileTag::ProducerName: bound = profile ? text(profile->producerName) : ""; break;
            case ProfileTag::Position: bound = profile ? text(profile->officeName) : ""; break;
            case ProfileTag::Idol:
                if (idolCounter < idolNames.size()) bound = idolNames[idolCounter++];
                break;
            case ProfileTag::Memo: bound = profile ? text(profile->comment) : ""; break;
            case ProfileTag::Option: {
                // This break leaves the switch with bound still empty, so a surplus slot loses its
                // text while its icon key is not changed.
                if (accountCounter >= accounts.size()) break;
                const auto& account = accounts[accountCounter++];
                const std::string accountText = AccountText(account);
                // The default texts are shown as they are. Any other account text gets a prefix by
                // kind: "abc" becomes "@abc" for Twitter and "id:abc" otherwise.
                if (accountText == TextDefines::DesignGallery::DefaultGameIdText() ||
                    accountText == TextDefines::DesignGallery::DefaultTwitterText())
                    bound = accountText;
                else
                    bound = Core::StringFormat::Format(
                        AccountKind(account) == DetailProfileType::Twitter ? "@{0}" : "id:{0}", accountText);
                // Style 0 means the side has no icon template to follow, so the record's icon key
                // is left alone.
                if (style > 0)
                    record->SetStringValue(RelativeIconKey, GetOptionProfileIconName(AccountKind(account), style));
                break;
            }
            default: break; // None written otherwise ("00"), UserId, CardId and unknown tags
            }
            record->SetStringValue(TextStringKey, std::move(bound));
        }
    }
}

std::int32_t NameCardSerializeData::GetSettingIconDesignStyle(const ObjectList& objects) {
    for (const auto& record : objects) {
        if (!record || !record->GetBoolValue(IconTemplateKey, false)) continue;
        auto material = NameCardRecordHooks::FindCommonMaterial(record->GetStringValue(CommonMaterialKey, ""));
        // A flagged record whose material or icon is not registered does not end the search; the
        // first one that resolves decides the style for the side.
        if (!material) continue;
        if (auto icon = NameCardRecordHooks::FindSozaiIcon(material->materialId)) return icon->frameworkType;
    }
    return 0;
}

std::string NameCardSerializeData::GetOptionProfileIconName(DetailProfileType accountType, std::int32_t designStyle) {
    const std::int32_t id = NameCardRecordHooks::GetSozaiIconId(accountType, designStyle);
    // An id of -1 means there is no icon for this pair of kind and style.
    return id == -1 ? std::string() : NameCardRecordHooks::SozaiIconMaterialKey(id);
}

std::int64_t NameCardSerializeData::FindOptionProfileIconRefkeys(DetailProfileType accountType) {
    std::int64_t refKey = 0;
    ForEachObject([&](const NameCardObjectSerializeData& record) {
        auto material = NameCardRecordHooks::FindCommonMaterial(record.GetStringValue(CommonMaterialKey, ""));
        // The icon's kind is not stored in the record; it is reached from the record's material
        // key through the material to the icon entry.
        if (!material || !material->isSozaiIcon) return false;
        auto icon = NameCardRecordHooks::FindSozaiIcon(material->materialId);
        if (!icon || icon->accountType != static_cast<std::int32_t>(accountType)) return false;
        refKey = record.GetLongValue(ObjectRefKey, 0);
        return true;
    });
    return refKey;
}

void NameCardSerializeData::ReplaceOptionProfileIcon(std::int64_t refKey, DetailProfileType accountType) {
    ForEachObject([&](NameCardObjectSerializeData& record) {
        if (record.GetLongValue(ObjectRefKey, 0) != refKey) return false;
        auto material = NameCardRecordHooks::FindCommonMaterial(record.GetStringValue(CommonMaterialKey, ""));
        auto icon = material ? NameCardRecordHooks::FindSozaiIcon(material->materialId) : nullptr;
        // An icon with frameworkType 0 belongs to no style, so there is no counterpart to look up
        // and it stays. The walk ends at the first record with this ref key either way.
        if (icon && icon->frameworkType != 0)
            record.SetStringValue(CommonMaterialKey, GetOptionProfileIconName(accountType, icon->frameworkType));
        return true;
    });
}

std::map<std::int64_t, std::int64_t> NameCardSerializeData::FindOptionProfileTextIconPairRefkeys(Accounts accounts) {
    std::map<std::int64_t, std::int64_t> pairs;
    ForEachObject([&](const NameCardObjectSerializeData& record) {
        if (record.GetIntValue(ProfileTagKey, 0) != OptionTag) return false;
        const std::string text = Trim(record.GetStringValue(TextStringKey, ""));
        if (text.empty()) return false;
        const auto* account = FindAccountEnding(text, accounts);
        const std::int64_t refKey = record.GetLongValue(ObjectRefKey, 0);
        // Ref key 0 stands for "none", so such a text cannot be a map key. Icons are found by
        // account kind, so two texts of the same kind are paired with the same icon.
        if (account && refKey != 0) pairs[refKey] = FindOptionProfileIconRefkeys(AccountKind(*account));
        return false;
    });
    return pairs;
}

std::vector<DetailProfileType> NameCardSerializeData::FindOptionProfileTextTypes(Accounts accounts) {
    std::vector<DetailProfileType> kinds;
    ForEachObject([&](const NameCardObjectSerializeData& record) {
        if (record.GetIntValue(ProfileTagKey, 0) != OptionTag) return false;
        const std::string text = Trim(record.GetStringValue(TextStringKey, ""));
        if (text.empty()) return false;
        if (const auto* account = FindAccountEnding(text, accounts)) {
            const DetailProfileType kind = AccountKind(*account);
            // The linear search keeps the order of first appearance, which a set would not.
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
        }
        return false;
    });
    return kinds;
}

DetailProfileType NameCardSerializeData::GetOptionProfileTextType(std::int64_t refKey, Accounts accounts,
                                                                  std::string& text) {
    // Cleared first, so a ref key that matches nothing leaves no earlier content in the caller's
    // string.
    text.clear();
    DetailProfileType kind = DetailProfileType::None;
    ForEachObject([&](const NameCardObjectSerializeData& record) {
        if (record.GetLongValue(ObjectRefKey, 0) != refKey) return false;
        std::string trimmed = Trim(record.GetStringValue(TextStringKey, ""));
        if (!trimmed.empty()) {
            // The lookup must come before the move below, which empties trimmed. The text is
            // handed back even when no account matches, with the kind left at None.
            if (const auto* account = FindAccountEnding(trimmed, accounts)) kind = AccountKind(*account);
            text = std::move(trimmed);
        }
        return true;
    });
    return kind;
}

} // namespace Quor::Model::Data
