/*
 * Keeps the saved colours in one process-wide cache and converts them to and from JSON. Cached
 * fills the cache through DataHandler, and Store changes that same object before writing it out.
 */
#include "editor/tools/ColorPresetList.h"

#include "core/DataHandler.h"
#include "engine/io/Json.h"

#include <memory>
#include <nlohmann/json.hpp>

using Quor::Core::tools::DataHandler;

namespace Quor {

namespace {
// A null pointer means "not loaded yet", which an empty list could not express.
std::unique_ptr<ColorPresetList>& Cache() {
    static std::unique_ptr<ColorPresetList> cache;
    return cache;
}
} // namespace

ColorPresetList& ColorPresetList::Cached() {
    auto& cache = Cache();
    if (!cache) {
        auto loaded = DataHandler::loadData<ColorPresetList>(FileName, FolderName);
        // A failed load is cached as an empty list, so the file is not tried again on each call.
        cache = std::make_unique<ColorPresetList>(loaded ? std::move(*loaded) : ColorPresetList{});
    }
    return *cache;
}

bool ColorPresetList::Store(const std::vector<Engine::Color>& colors) {
    ColorPresetList& list = Cached();
    // The cache changes before the write, so the new colours stay in use for this process even if
    // saving fails.
    list.color = colors;
    return DataHandler::saveData(list, FileName, FolderName);
}

void ColorPresetList::ResetForTests() { Cache().reset(); }

std::string ColorPresetList::WriteRecordText(const ColorPresetList& list) {
    std::string out = "{\"listId\":";
    Engine::Io::AppendJsonString(out, list.listId);
    out += ",\"color\":[";
    for (std::size_t i = 0; i < list.color.size(); ++i) {
        if (i) out += ',';
        PresetColorJson::Append(out, list.color[i]);
    }
    out += "]}";
    return out;
}

std::optional<ColorPresetList> ColorPresetList::ReadRecordText(std::span<const std::uint8_t> text) {
    // Only unparsable text gives nullopt; a bad id gives an empty list, and an unreadable colour
    // is skipped alone.
    const auto doc = PresetColorJson::Parse(text);
    if (!doc) return std::nullopt;
    ColorPresetList list;
    // A list without its id is no list of ours.
    const auto id = doc->find("listId");
    if (id == doc->end() || !id->is_string() || id->get<std::string>().empty()) return list;
    list.listId = id->get<std::string>();
    if (const auto colors = doc->find("color"); colors != doc->end() && colors->is_array())
        for (const auto& entry : *colors)
            if (auto c = PresetColorJson::Read(entry)) list.color.push_back(*c);
    return list;
}

} // namespace Quor
