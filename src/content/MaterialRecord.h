#pragma once
// What the image material records share: the three saved members, the record file
// ("material_{0}_{1}.mat", members in the order _fileVersion, _materialType, _materialId), and
// image slots whose files are kept exactly as delivered and decoded on demand.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/MaterialImageFile.h"
#include "core/DataHandler.h"

namespace Quor::Model::Data {

// One image file of a material: its name, whether it is on the device, and the decoded texture.
struct MaterialImageSlot {
    std::string fileName;
    bool has = false;
    std::shared_ptr<Engine::Texture2D> texture;

    // Decodes on first read; a damaged file is removed and the slot reads as missing.
    std::shared_ptr<Engine::Texture2D> Get(const std::string& binFolder, bool& decodedNow) {
        decodedNow = false;
        if (!texture && has) {
            texture = Quor::MaterialImageFile::Decode(fileName, binFolder);
            if (texture)
                decodedNow = true;
            else
                has = false;
        }
        return texture;
    }
    void Save(const std::vector<std::uint8_t>* data, const std::string& binFolder, bool showPopupOnError) {
        has = data && !data->empty();
        if (has) Core::tools::DataHandler::saveBin(*data, fileName, binFolder, showPopupOnError);
    }
};

template <class Type>
class MaterialRecord {
public:
    static constexpr std::string_view materialFileNameFormat = "material_{0}_{1}.mat";
    static constexpr std::string_view materialKeyFormat = "key_{0}_{1}";

    Type materialType() const { return _materialType; }
    std::int32_t materialId() const { return _materialId; }
    std::int32_t fileVersion() const { return _fileVersion; }

protected:
    static std::string Format(std::string_view prefix, const std::string& typeName, std::int32_t id,
                              std::string_view suffix) {
        return std::string(prefix) + typeName + "_" + std::to_string(id) + std::string(suffix);
    }

    std::string ToText() const {
        nlohmann::ordered_json json{{"_fileVersion", _fileVersion},
                                    {"_materialType", static_cast<std::int32_t>(_materialType)},
                                    {"_materialId", _materialId}};
        return json.dump();
    }
    // Reads a stored record; false when it is missing, unreadable or of another version.
    bool ReadStored(const std::string& fileName, const std::string& folder, std::int32_t fileVersion) {
        auto bytes = Core::tools::DataHandler::loadBin(fileName, folder);
        if (!bytes) return false;
        try {
            auto json = nlohmann::json::parse(bytes->begin(), bytes->end());
            if (json.at("_fileVersion").get<std::int32_t>() != fileVersion) return false;
            _fileVersion = fileVersion;
            _materialType = static_cast<Type>(json.at("_materialType").get<std::int32_t>());
            _materialId = json.at("_materialId").get<std::int32_t>();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    void Write(const std::string& fileName, const std::string& folder) const {
        try {
            std::string text = ToText();
            Core::tools::DataHandler::saveBin(
                std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                fileName, folder, false);
        } catch (const std::exception&) {}
    }

    std::int32_t _fileVersion = 0;
    Type _materialType{};
    std::int32_t _materialId = 0;
};

} // namespace Quor::Model::Data
