#pragma once
// "material/material_version.json": the version and hash of each content kind saved on the device.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quor::Model::Data {

struct QuorMaterialVersionData {
    std::string kind;
    std::string hash;
    std::int32_t version = 0;
};

class QuorMaterialVersionContentData {
public:
    static constexpr std::string_view folder = "material";
    static constexpr std::string_view fileName = "material_version.json";

    // A missing or unreadable file gives an empty record, which is saved at once.
    static std::shared_ptr<QuorMaterialVersionContentData> Load();
    // True when the file existed.
    static bool Delete();

    const QuorMaterialVersionData* FirstOrDefault(const std::string& kind) const;
    void AddOrUpdate(const std::string& kind, const std::string& hash, std::int32_t version);
    // A failed write is ignored: the next update only downloads more than needed.
    void SaveCurrentState() const;

    const std::optional<std::vector<QuorMaterialVersionData>>& list() const { return _list; }

    std::string ToText() const;
    friend void from_json(const nlohmann::json& json, QuorMaterialVersionContentData& data);

private:
    std::optional<std::vector<QuorMaterialVersionData>> _list;
};

} // namespace Quor::Model::Data
