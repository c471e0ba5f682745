#pragma once
// NameCardObjectSerializeData: one object of a card side as its transform plus the key/value
// settings its kind writes, every value as text (bool "t"/"f", float "0.000", integers in
// decimal, colours "#RRGGBBAA"). The typed getters answer the caller's default for a missing or
// unreadable value; floats are always written with "." and read with "." or ",", whatever the
// process locale. Records live in shared_ptr (the parsed lists hold them so), which lets an
// illustration size that arrives later find its record, or find it gone.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "card/records/LocalRecordJson.h"
#include "card/records/QuorIdolMaterialType.h"
#include "engine/scene/Color.h"
#include "engine/scene/Math.h"

namespace Quor::Model::Data {

struct IdolMaterialInfo;
class IdolImageSizeRequests;

class NameCardObjectSerializeData : public std::enable_shared_from_this<NameCardObjectSerializeData> {
public:
    // One setting: both key and value are text.
    struct Data {
        std::string key;
        std::string value;

        static Data Create(std::string key, std::string value);
        static Data Create(std::string key, const char* value);
        static Data Create(std::string key, float value);
        static Data Create(std::string key, std::int64_t value);
        static Data Create(std::string key, bool value);
        static Data Create(std::string key, std::int32_t value);
        static Data Create(std::string key, const Engine::Color& value);

        friend bool operator==(const Data&, const Data&) = default;
        static constexpr auto LocalFields() {
            return std::tuple{Field("key", &Data::key), Field("value", &Data::value)};
        }
    };

    // The object as a design had it before its idol illustration was first replaced.
    class TemplateIdolInfo {
    public:
        // refKey is the template's "object_ref_key" (0 when missing); materialType that of the
        // template's idol material, IdolBgOff when the registry does not know it.
        TemplateIdolInfo(std::shared_ptr<NameCardObjectSerializeData> serializeData, Engine::Vector2 rectScale,
                         std::optional<Engine::Vector3> charaFacePos, std::int32_t cardWidth, std::int32_t cardHeight);

        const std::shared_ptr<NameCardObjectSerializeData>& serializeData() const { return _serializeData; }
        Engine::Vector2 rectScale() const { return _rectScale; }
        const std::optional<Engine::Vector3>& charaFacePos() const { return _charaFacePos; }
        std::int64_t refKey() const { return _refKey; }
        std::int32_t cardWidth() const { return _cardWidth; }
        std::int32_t cardHeight() const { return _cardHeight; }
        QuorIdolMaterialType materialType() const { return _materialType; }
        bool IsObject(std::int64_t refKey) const { return _refKey == refKey; }

    private:
        std::shared_ptr<NameCardObjectSerializeData> _serializeData;
        Engine::Vector2 _rectScale{1.0f, 1.0f};
        std::optional<Engine::Vector3> _charaFacePos;
        std::int64_t _refKey = 0;
        std::int32_t _cardWidth = 0;
        std::int32_t _cardHeight = 0;
        QuorIdolMaterialType _materialType = QuorIdolMaterialType::IdolBgOff;
    };

    NameCardObjectSerializeData() = default;
    // Copies the transform and the settings; a template note is remade from a copy of its template.
    NameCardObjectSerializeData(const NameCardObjectSerializeData& other);
    NameCardObjectSerializeData& operator=(const NameCardObjectSerializeData& other);
    NameCardObjectSerializeData(NameCardObjectSerializeData&&) noexcept = default;
    NameCardObjectSerializeData& operator=(NameCardObjectSerializeData&&) noexcept = default;

    // ---- stored members, in file order
    Engine::Vector3 localPosition;
    Engine::Quaternion localRotation{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Vector3 localScale;
    Engine::Vector2 sizeDelta;
    Engine::Vector3 contentLocalScale{1.0f, 1.0f, 1.0f};
    std::vector<Data> dataArray;

    static constexpr auto LocalFields() {
        using T = NameCardObjectSerializeData;
        return std::tuple{Field("localPosition", &T::localPosition),
                          Field("localRotation", &T::localRotation),
                          Field("localScale", &T::localScale),
                          Field("sizeDelta", &T::sizeDelta),
                          Field("contentLocalScale", &T::contentLocalScale),
                          Field("dataArray", &T::dataArray)};
    }

    // ---- typed getters: the first entry with the key (an empty key is never found)
    std::string GetStringValue(std::string_view key, std::string defaultValue) const;
    std::int32_t GetIntValue(std::string_view key, std::int32_t defaultValue) const;
    std::int64_t GetLongValue(std::string_view key, std::int64_t defaultValue) const;
    float GetFloatValue(std::string_view key, float defaultValue) const;
    // True only for "t" or "T"; any other value present reads as false.
    bool GetBoolValue(std::string_view key, bool defaultValue) const;
    Engine::Color GetColorValue(std::string_view key, Engine::Color defaultValue) const;

    // ---- setters of the first entry with the key; a missing key adds nothing
    void SetBoolValue(std::string_view key, bool value);
    void SetIntValue(std::string_view key, std::int32_t value);
    void SetStringValue(std::string_view key, std::string value);

    // Same settings in the same order and exactly equal transforms.
    bool Equals(const NameCardObjectSerializeData* other) const;

    // ---- idol replacement
    // The record's "idol_material_key" names a material of the registry of that idol.
    bool BelongOf(std::int32_t idolId) const;
    // Swaps each idol illustration entry for the material (every one when targetRefKey is not
    // above 0, else only on the record with that "object_ref_key") and re-places the object
    // from its template note, made before the first swap. Card set-up swaps only illustrations
    // usable for automatic design; idol-change mode (the editor) swaps any idol material.
    void ApplyIdolData(const IdolMaterialInfo& material, std::int32_t cardWidth, std::int32_t cardHeight,
                       std::int64_t targetRefKey, bool changeMode,
                       const std::shared_ptr<IdolImageSizeRequests>& requests = nullptr);
    void ApplyTemplateIdolPosition(const IdolMaterialInfo& material, bool changeMode,
                                   const std::shared_ptr<IdolImageSizeRequests>& requests = nullptr);
    // sizeDelta = rectScale x the material's full image size: at once when the image is on the
    // device, else when it arrives (told to requests, which may refuse it). Until then, and when
    // the image cannot be had, the size stays. Only the latest size asked for is applied.
    void ApplyIdolImageSize(const IdolMaterialInfo& material, Engine::Vector2 rectScale,
                            const std::shared_ptr<IdolImageSizeRequests>& requests = nullptr);

    const std::shared_ptr<TemplateIdolInfo>& originTemplateIdolInfo() const { return _originTemplateIdolInfo; }
    void originTemplateIdolInfo(std::shared_ptr<TemplateIdolInfo> note) { _originTemplateIdolInfo = std::move(note); }

    // One object's text, and the object read from one (nullopt when it is not an object record).
    std::string ToJson() const { return WriteLocalRecord(*this); }
    static std::optional<NameCardObjectSerializeData> FromJson(std::string_view text,
                                                               const LocalRecordLimits& limits = {});

    // ---- the value encodings, for the kinds and their tests
    // Three decimals, halves away from zero on the exact binary value, always ".".
    static std::string FormatFloat(float value);
    // A decimal number with "." or "," as its separator; nullopt for anything else, "nan"/"inf" too.
    static std::optional<float> ParseFloat(std::string_view text);
    // "#RRGGBB" (full alpha) or "#RRGGBBAA".
    static std::optional<Engine::Color> ParseColor(std::string_view text);

private:
    const Data* Find(std::string_view key) const;
    Data* Find(std::string_view key);

    std::shared_ptr<TemplateIdolInfo> _originTemplateIdolInfo;
    // Numbers the image sizes asked for, so that a late answer never overwrites a newer one.
    std::uint64_t _imageSizeTicket = 0;
};

} // namespace Quor::Model::Data
