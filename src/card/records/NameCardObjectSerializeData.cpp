#include "card/records/NameCardObjectSerializeData.h"

#include <charconv>
#include <cmath>

#include "card/records/IdolImageSizeRequests.h"
#include "card/records/NameCardRecordHooks.h"
#include "core/ColorExtensions.h"

namespace Quor::Model::Data {

namespace {

std::string_view Trim(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    Int value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

constexpr std::string_view IdolMaterialKey = "idol_material_key";
constexpr std::string_view ObjectRefKey = "object_ref_key";

// Shared by every record, so that a number is never handed out twice (main thread only).
std::uint64_t gImageSizeTickets = 0;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// ---- Data

using Data = NameCardObjectSerializeData::Data;

Data Data::Create(std::string key, std::string value) { return {std::move(key), std::move(value)}; }
Data Data::Create(std::string key, const char* value) { return {std::move(key), value ? value : ""}; }
Data Data::Create(std::string key, float value) { return {std::move(key), FormatFloat(value)}; }
Data Data::Create(std::string key, std::int64_t value) { return {std::move(key), std::to_string(value)}; }
Data Data::Create(std::string key, bool value) { return {std::move(key), value ? "t" : "f"}; }
Data Data::Create(std::string key, std::int32_t value) { return {std::move(key), std::to_string(value)}; }
Data Data::Create(std::string key, const Engine::Color& value) {
    return {std::move(key), ColorExtensions::ToHexColor(value)};
}

// ---- TemplateIdolInfo

NameCardObjectSerializeData::TemplateIdolInfo::TemplateIdolInfo(
    std::shared_ptr<NameCardObjectSerializeData> serializeData, Engine::Vector2 rectScale,
    std::optional<Engine::Vector3> charaFacePos, std::int32_t cardWidth, std::int32_t cardHeight)
    : _serializeData(std::move(serializeData)), _rectScale(rectScale), _charaFacePos(charaFacePos),
      _cardWidth(cardWidth), _cardHeight(cardHeight) {
    if (!_serializeData) return;
    _refKey = _serializeData->GetLongValue("object_ref_key", 0);
    if (auto material = NameCardRecordHooks::FindIdolMaterial(_serializeData->GetStringValue("idol_material_key", "")))
        _materialType = material->materialType;
}

// ---- the record

NameCardObjectSerializeData::NameCardObjectSerializeData(const NameCardObjectSerializeData& other)
    : std::enable_shared_from_this<NameCardObjectSerializeData>(), localPosition(other.localPosition),
      localRotation(other.localRotation), localScale(other.localScale), sizeDelta(other.sizeDelta),
      contentLocalScale(other.contentLocalScale), dataArray(other.dataArray) {
    if (const auto& note = other._originTemplateIdolInfo) {
        auto copy =
            note->serializeData() ? std::make_shared<NameCardObjectSerializeData>(*note->serializeData()) : nullptr;
        _originTemplateIdolInfo = std::make_shared<TemplateIdolInfo>(
            std::move(copy), note->rectScale(), note->charaFacePos(), note->cardWidth(), note->cardHeight());
    }
}

NameCardObjectSerializeData& NameCardObjectSerializeData::operator=(const NameCardObjectSerializeData& other) {
    if (this != &other) *this = NameCardObjectSerializeData(other);
    return *this;
}

const Data* NameCardObjectSerializeData::Find(std::string_view key) const {
    if (key.empty()) return nullptr;
    for (const Data& entry : dataArray)
        if (entry.key == key) return &entry;
    return nullptr;
}

Data* NameCardObjectSerializeData::Find(std::string_view key) {
    return const_cast<Data*>(std::as_const(*this).Find(key));
}

std::string NameCardObjectSerializeData::GetStringValue(std::string_view key, std::string defaultValue) const {
    const Data* entry = Find(key);
    return entry ? entry->value : std::move(defaultValue);
}

std::int32_t NameCardObjectSerializeData::GetIntValue(std::string_view key, std::int32_t defaultValue) const {
    const Data* entry = Find(key);
    if (!entry) return defaultValue;
    return ParseInteger<std::int32_t>(entry->value).value_or(defaultValue);
}

std::int64_t NameCardObjectSerializeData::GetLongValue(std::string_view key, std::int64_t defaultValue) const {
    const Data* entry = Find(key);
    if (!entry) return defaultValue;
    return ParseInteger<std::int64_t>(entry->value).value_or(defaultValue);
}

float NameCardObjectSerializeData::GetFloatValue(std::string_view key, float defaultValue) const {
    const Data* entry = Find(key);
    if (!entry) return defaultValue;
    return ParseFloat(entry->value).value_or(defaultValue);
}

bool NameCardObjectSerializeData::GetBoolValue(std::string_view key, bool defaultValue) const {
    const Data* entry = Find(key);
    if (!entry) return defaultValue;
    return entry->value == "t" || entry->value == "T";
}

Engine::Color NameCardObjectSerializeData::GetColorValue(std::string_view key, Engine::Color defaultValue) const {
    const Data* entry = Find(key);
    if (!entry) return defaultValue;
    return ParseColor(entry->value).value_or(defaultValue);
}

void NameCardObjectSerializeData::SetBoolValue(std::string_view key, bool value) {
    if (Data* entry = Find(key)) entry->value = value ? "t" : "f";
}

void NameCardObjectSerializeData::SetIntValue(std::string_view key, std::int32_t value) {
    if (Data* entry = Find(key)) entry->value = std::to_string(value);
}

void NameCardObjectSerializeData::SetStringValue(std::string_view key, std::string value) {
    if (Data* entry = Find(key)) entry->value = std::move(value);
}

bool NameCardObjectSerializeData::Equals(const NameCardObjectSerializeData* other) const {
    if (!other) return false;
    if (other == this) return true;
    auto same3 = [](const Engine::Vector3& a, const Engine::Vector3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    return dataArray == other->dataArray && same3(localPosition, other->localPosition) &&
           localRotation.x == other->localRotation.x && localRotation.y == other->localRotation.y &&
           localRotation.z == other->localRotation.z && localRotation.w == other->localRotation.w &&
           same3(localScale, other->localScale) && sizeDelta.x == other->sizeDelta.x &&
           sizeDelta.y == other->sizeDelta.y && same3(contentLocalScale, other->contentLocalScale);
}

std::optional<NameCardObjectSerializeData> NameCardObjectSerializeData::FromJson(std::string_view text,
                                                                                 const LocalRecordLimits& limits) {
    // A number outside a float's range keeps the new record's value (the codec's rule), so no
    // transform component is ever non-finite.
    return ReadLocalRecord<NameCardObjectSerializeData>(text, limits);
}

// ---- idol replacement

bool NameCardObjectSerializeData::BelongOf(std::int32_t idolId) const {
    auto material = NameCardRecordHooks::FindIdolMaterial(GetStringValue(IdolMaterialKey, ""));
    return material && material->idolId == idolId;
}

void NameCardObjectSerializeData::ApplyIdolData(const IdolMaterialInfo& material, std::int32_t cardWidth,
                                                std::int32_t cardHeight, std::int64_t targetRefKey, bool changeMode,
                                                const std::shared_ptr<IdolImageSizeRequests>& requests) {
    if (targetRefKey > 0 && GetLongValue(ObjectRefKey, 0) != targetRefKey) return;
    for (std::size_t i = 0; i < dataArray.size(); ++i) {
        if (dataArray[i].key != IdolMaterialKey) continue;
        auto current = NameCardRecordHooks::FindIdolMaterial(dataArray[i].value);
        if (!current || !(current->isAutoDesignUsage || changeMode)) continue;
        if (!_originTemplateIdolInfo) {
            auto templateRecord = std::make_shared<NameCardObjectSerializeData>(*this);
            const std::int32_t textureWidth = GetIntValue("texture_width", 0);
            const std::int32_t textureHeight = GetIntValue("texture_height", 0);
            Engine::Vector2 rectScale{1.0f, 1.0f};
            if (textureWidth >= 1 && textureHeight >= 1)
                rectScale = {sizeDelta.x / static_cast<float>(textureWidth),
                             sizeDelta.y / static_cast<float>(textureHeight)};
            _originTemplateIdolInfo = std::make_shared<TemplateIdolInfo>(std::move(templateRecord), rectScale,
                                                                         current->faceCenter, cardWidth, cardHeight);
        }
        dataArray[i].value = material.materialKey;
        ApplyTemplateIdolPosition(material, changeMode, requests);
    }
}

void NameCardObjectSerializeData::ApplyTemplateIdolPosition(const IdolMaterialInfo& material, bool changeMode,
                                                            const std::shared_ptr<IdolImageSizeRequests>& requests) {
    const auto note = _originTemplateIdolInfo;
    if (!note || !note->serializeData()) return;
    const NameCardObjectSerializeData& origin = *note->serializeData();
    const QuorIdolMaterialType was = note->materialType();
    const QuorIdolMaterialType now = material.materialType;
    const bool noBackgroundIllustration =
        material.noBackgroundType == SozaiIdolBgOffData::Type::NoBackgroundIllustration;
    const Engine::Vector2 r = note->rectScale();
    // A missing general row counts as the image's own size.
    const float generalScale = material.general ? material.general->scale / 100.0f : 1.0f;
    auto takeTemplatePlace = [&] {
        localPosition = origin.localPosition;
        localRotation = origin.localRotation;
        localScale = origin.localScale;
    };

    const bool keep = now == was || (was == QuorIdolMaterialType::IdolBgOn && noBackgroundIllustration);
    if (keep) takeTemplatePlace();

    if (now != QuorIdolMaterialType::IdolBgOn && !noBackgroundIllustration) {
        Engine::Vector2 scale = r;
        if (!keep) {
            takeTemplatePlace();
            scale = {generalScale, generalScale};
        }
        ApplyIdolImageSize(material, scale, requests);
        // Between standing characters the new face goes where the old face was.
        if (note->charaFacePos() && material.faceCenter) {
            const Engine::Vector3 face = *note->charaFacePos();
            const Engine::Vector3 newFace = *material.faceCenter;
            const Engine::Vector3 t = origin.localPosition;
            localPosition = {t.x - face.x * r.x + newFace.x * r.x, t.y - face.y * r.y + newFace.y * r.y, t.z};
        }
        return;
    }
    if (keep) {
        sizeDelta = {r.x * static_cast<float>(GetIntValue("texture_width", 0)),
                     r.y * static_cast<float>(GetIntValue("texture_height", 0))};
        return;
    }
    if (material.general) localPosition = {material.general->centerX, material.general->centerY, 0.0f};
    localRotation = Engine::Quaternion::identity();
    localScale = {1.0f, 1.0f, 1.0f};
    float scale = generalScale;
    if (now == QuorIdolMaterialType::IdolBgOn && !changeMode)
        scale = static_cast<float>(material.frameworkScale.value_or(100)) / 100.0f;
    ApplyIdolImageSize(material, {scale, scale}, requests);
}

void NameCardObjectSerializeData::ApplyIdolImageSize(const IdolMaterialInfo& material, Engine::Vector2 rectScale,
                                                     const std::shared_ptr<IdolImageSizeRequests>& requests) {
    const std::uint64_t ticket = ++gImageSizeTickets;
    _imageSizeTicket = ticket;
    if (requests) requests->Open();
    if (!material.getFullImage) {
        if (requests) requests->Settle();
        return;
    }
    struct Call {
        bool inside = true; // answered before getFullImage returned: this record is surely alive
        bool answered = false;
    };
    auto call = std::make_shared<Call>();
    material.getFullImage([call, self = weak_from_this(), record = this, rectScale, requests,
                           ticket](std::shared_ptr<Engine::Texture2D> image) {
        if (call->answered) return;
        call->answered = true;
        std::shared_ptr<NameCardObjectSerializeData> alive;
        NameCardObjectSerializeData* target = nullptr;
        if (call->inside)
            target = record;
        else if ((alive = self.lock()))
            target = alive.get();
        if (image && target && target->_imageSizeTicket == ticket && (!requests || requests->Accepts(*target)))
            target->sizeDelta = {rectScale.x * static_cast<float>(image->width()),
                                 rectScale.y * static_cast<float>(image->height())};
        if (requests) requests->Settle();
    });
    call->inside = false;
}

// ---- encodings

std::string NameCardObjectSerializeData::FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // A float has 24 significant bits, so times 1000 it is still exact as a double, and
    // std::round takes halves away from zero.
    const double thousandths = std::round(static_cast<double>(value) * 1000.0);
    if (thousandths == 0.0) return "0.000";
    char digits[64];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, std::fabs(thousandths), std::chars_format::fixed, 0);
    (void)ec;
    std::string text(digits, end);
    if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
    text.insert(text.size() - 3, 1, '.');
    if (thousandths < 0) text.insert(0, 1, '-');
    return text;
}

std::optional<float> NameCardObjectSerializeData::ParseFloat(std::string_view text) {
    text = Trim(text);
    std::string number;
    number.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') number += '-';
        ++i;
    }
    std::size_t mantissaDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') number += text[i++], ++mantissaDigits;
    // "," was the separator of files written under a comma locale.
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        number += '.';
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') number += text[i++], ++mantissaDigits;
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        number += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
        std::size_t exponentDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') number += text[i++], ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    return LocalJson::ParseFloating<float>(number);
}

std::optional<Engine::Color> NameCardObjectSerializeData::ParseColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        const int high = HexDigit(text[1 + c * 2]), low = HexDigit(text[2 + c * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace Quor::Model::Data
