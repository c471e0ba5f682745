#pragma once
// The user's saved four-colour gradients, kept in "preset/gradientpreset.json" as
// {"gradientArr":[{"color1":{…},"color2":{…},"color3":{…},"color4":{…}},…]}. A missing file is
// seeded with all-white and black/white/black/white; an unreadable one is first renamed aside.

#include "editor/tools/PresetColorJson.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Quor::Model::Data {

struct GradientPreset {
    static constexpr const char* FileName = "gradientpreset.json";
    static constexpr const char* FolderName = "preset";
    // Saved gradients have one button each.
    static constexpr int MaxCount = 10;

    Engine::Color color1, color2, color3, color4;

    GradientPreset() = default;
    explicit GradientPreset(const std::array<Engine::Color, 4>& colors)
        : color1(colors[0]), color2(colors[1]), color3(colors[2]), color4(colors[3]) {}
    std::array<Engine::Color, 4> ToArray() const { return {color1, color2, color3, color4}; }
    friend bool operator==(const GradientPreset&, const GradientPreset&) = default;

    // The saved gradients (a missing or unreadable file is replaced by the seeded one first).
    static std::vector<GradientPreset> Load();
    // Appends one while fewer than MaxCount are saved.
    static void Save(const GradientPreset& preset);
    // Removes entry `index`; an index beyond the list changes nothing.
    static void Delete(int index);
    static std::vector<GradientPreset> Seed();
};

struct GradientPresetData {
    std::vector<GradientPreset> gradientArr;

    static constexpr std::uint64_t maxRecordFileSize = PresetColorJson::maxFileSize;
    static std::string WriteRecordText(const GradientPresetData& data);
    static std::optional<GradientPresetData> ReadRecordText(std::span<const std::uint8_t> text);
};

} // namespace Quor::Model::Data
