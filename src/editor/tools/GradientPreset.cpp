/*
 * Keeps the list of four-colour gradients in a small JSON file and gives it back as plain values.
 * Nothing is cached: Save and Delete each load the whole list, change it and write it all again.
 * Load also repairs, as it moves an unreadable file aside and writes the seed in its place.
 * GradientPresetData turns the list into text and back, with the single colours left to
 * PresetColorJson.
 */
#include "editor/tools/GradientPreset.h"

#include "core/DataHandler.h"
#include "engine/io/Files.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

using Quor::Core::tools::DataHandler;

namespace Quor::Model::Data {

namespace {

// Shared by writer and reader, in the order of ToArray and the array constructor. Changing a key
// makes entries already saved under the old one incomplete, and ReadRecordText drops those.
constexpr const char* ColorKeys[4] = {"color1", "color2", "color3", "color4"};

bool Write(const std::vector<GradientPreset>& list) {
    return DataHandler::saveData(GradientPresetData{list}, GradientPreset::FileName, GradientPreset::FolderName);
}

// An unreadable file is kept for a look later, out of the way of the seeded one.
void PutAside() {
    const auto path = DataHandler::PERSISTENT_DATA_PATH() / GradientPreset::FolderName / GradientPreset::FileName;
    auto aside = path;
    // The suffix is appended to the file name itself, giving gradientpreset.json.unreadable in the
    // same folder.
    aside += ".unreadable";
    const std::error_code ec = Engine::Io::KeepAside(path, aside);
    std::fprintf(stderr, "gradient presets: %s was unreadable and was moved to %s%s\n",
                 path.filename().string().c_str(), aside.filename().string().c_str(), ec ? " (the move failed)" : "");
}

} // namespace

std::vector<GradientPreset> GradientPreset::Seed() {
    const Engine::Color w = Engine::Color::white(), b = Engine::Color::black();
    return {GradientPreset({w, w, w, w}), GradientPreset({b, w, b, w})};
}

// A readable file with an empty array counts as a valid empty list, so the seed does not come back
// after the last gradient is deleted.
std::vector<GradientPreset> GradientPreset::Load() {
    if (DataHandler::HasFile(FileName, FolderName, false)) {
        if (auto data = DataHandler::loadData<GradientPresetData>(FileName, FolderName))
            return std::move(data->gradientArr);
        // This must come before the Write below, which goes to the same file name.
        PutAside();
    }
    auto seeded = Seed();
    Write(seeded);
    return seeded;
}

void GradientPreset::Save(const GradientPreset& preset) {
    auto list = Load();
    // With ten gradients stored, the new one is dropped silently and the file stays untouched.
    if (static_cast<int>(list.size()) >= MaxCount) return;
    list.push_back(preset);
    Write(list);
}

void GradientPreset::Delete(int index) {
    auto list = Load();
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    list.erase(list.begin() + index);
    Write(list);
}

std::string GradientPresetData::WriteRecordText(const GradientPresetData& data) {
    std::string out = "{\"gradientArr\":[";
    for (std::size_t i = 0; i < data.gradientArr.size(); ++i) {
        if (i) out += ',';
        out += '{';
        const auto colors = data.gradientArr[i].ToArray();
        for (int c = 0; c < 4; ++c) {
            if (c) out += ',';
            out += '"';
            out += ColorKeys[c];
            out += "\":";
            PresetColorJson::Append(out, colors[static_cast<std::size_t>(c)]);
        }
        out += '}';
    }
    out += "]}";
    return out;
}

// Text that does not parse, or has no gradientArr array, gives nullopt. A single bad entry costs
// only itself: three entries of which the second lacks color3 come back as two.
std::optional<GradientPresetData> GradientPresetData::ReadRecordText(std::span<const std::uint8_t> text) {
    const auto doc = PresetColorJson::Parse(text);
    if (!doc) return std::nullopt;
    const auto arr = doc->find("gradientArr");
    if (arr == doc->end() || !arr->is_array()) return std::nullopt;
    GradientPresetData data;
    for (const auto& entry : *arr) {
        if (!entry.is_object()) continue; // a null entry is skipped
        std::array<Engine::Color, 4> colors;
        bool complete = true;
        for (int c = 0; c < 4 && complete; ++c) {
            const auto it = entry.find(ColorKeys[c]);
            const auto color = it == entry.end() ? std::nullopt : PresetColorJson::Read(*it);
            if (color)
                colors[static_cast<std::size_t>(c)] = *color;
            else
                complete = false;
        }
        if (complete) data.gradientArr.emplace_back(colors);
    }
    return data;
}

} // namespace Quor::Model::Data
