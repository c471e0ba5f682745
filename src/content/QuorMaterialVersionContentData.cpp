/*
 * Records which version and hash of each content kind the device holds, as one JSON list. Load
 * reads it through from_json or starts an empty one, and AddOrUpdate changes one entry and writes
 * the whole list back through ToText. The list is optional because a file may lack it, so code
 * that reads it tests for it first.
 */
#include "content/QuorMaterialVersionContentData.h"

#include "core/DataHandler.h"

namespace Quor::Model::Data {

using Core::tools::DataHandler;

// An unset list is written as an empty array, so the two differ in memory but not in the file.
std::string QuorMaterialVersionContentData::ToText() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (_list)
        for (const auto& entry : *_list)
            list.push_back(
                nlohmann::ordered_json{{"kind", entry.kind}, {"hash", entry.hash}, {"version", entry.version}});
    return nlohmann::ordered_json{{"_list", std::move(list)}}.dump();
}

// A missing or null "_list" leaves the list unset, and missing members become "" or 0. Wrongly
// typed data throws, and as the list is assigned last, no half-read entries remain.
void from_json(const nlohmann::json& json, QuorMaterialVersionContentData& data) {
    data._list.reset();
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "version file is not an object", &json);
    auto it = json.find("_list");
    if (it == json.end() || it->is_null()) return;
    std::vector<QuorMaterialVersionData> list;
    for (const auto& item : it->get_ref<const nlohmann::json::array_t&>()) {
        QuorMaterialVersionData entry;
        entry.kind = item.value("kind", std::string());
        entry.hash = item.value("hash", std::string());
        entry.version = item.value("version", 0);
        list.push_back(std::move(entry));
    }
    data._list = std::move(list);
}

std::shared_ptr<QuorMaterialVersionContentData> QuorMaterialVersionContentData::Load() {
    auto loaded = DataHandler::loadData<QuorMaterialVersionContentData>(fileName, folder);
    if (loaded) return std::make_shared<QuorMaterialVersionContentData>(std::move(*loaded));
    auto fresh = std::make_shared<QuorMaterialVersionContentData>();
    fresh->_list.emplace();
    fresh->SaveCurrentState();
    return fresh;
}

bool QuorMaterialVersionContentData::Delete() { return DataHandler::DeleteData(fileName, folder, false); }

// The pointer leads into the list itself. Do not keep it over AddOrUpdate, which can move the
// entries when it appends.
const QuorMaterialVersionData* QuorMaterialVersionContentData::FirstOrDefault(const std::string& kind) const {
    if (_list)
        for (const auto& entry : *_list)
            if (entry.kind == kind) return &entry;
    return nullptr;
}

// A known kind is overwritten in place and a new one appended: with "framework" at version 3, an
// update to 4 leaves one entry, not two.
void QuorMaterialVersionContentData::AddOrUpdate(const std::string& kind, const std::string& hash,
                                                 std::int32_t version) {
    if (!_list) _list.emplace();
    bool found = false;
    for (auto& entry : *_list)
        if (entry.kind == kind) {
            entry.hash = hash;
            entry.version = version;
            found = true;
            break;
        }
    if (!found) _list->push_back({kind, hash, version});
    SaveCurrentState();
}

void QuorMaterialVersionContentData::SaveCurrentState() const {
    try {
        // Written as text: the shared JSON writer sorts members, the file keeps kind, hash, version.
        std::string text = ToText();
        DataHandler::saveBin(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), fileName,
            folder, false);
    } catch (const std::exception&) {}
}

} // namespace Quor::Model::Data
