#pragma once
// ColorPresetList: the user's saved colours of the colour picker, one list with the id "default",
// kept in "preset/preset.json" as {"listId":"default","color":[{"r":…,"g":…,"b":…,"a":…},…]}.
// Read once per process on first use and cached; a missing or unreadable file is an empty list.

#include "editor/tools/PresetColorJson.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Quor {

struct ColorPresetList {
    static constexpr const char* FileName = "preset.json";
    static constexpr const char* FolderName = "preset";
    static constexpr const char* DefaultListId = "default";

    std::string listId = DefaultListId;
    std::vector<Engine::Color> color;

    // The cached list (read from the file on the first call of the process).
    static ColorPresetList& Cached();
    // Replaces the cached colours and writes the file; false when the write failed (the
    // storage-error dialog has been shown).
    static bool Store(const std::vector<Engine::Color>& colors);
    // Forgets the cache so that the next use reads the file again.
    static void ResetForTests();

    // The file's codec (DataHandler's own-record form).
    static constexpr std::uint64_t maxRecordFileSize = PresetColorJson::maxFileSize;
    static std::string WriteRecordText(const ColorPresetList& list);
    static std::optional<ColorPresetList> ReadRecordText(std::span<const std::uint8_t> text);
};

} // namespace Quor
