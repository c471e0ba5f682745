#pragma once
// The colour objects of the preset files: {"r":…,"g":…,"b":…,"a":…}. The files are outside
// input: a colour with a missing or non-finite component is skipped, components are clamped to
// 0..1, and numbers are written with "." whatever the locale.

#include "engine/scene/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Quor {

struct PresetColorJson {
    PresetColorJson() = delete;

    // The most a preset file may hold; larger files are read as unreadable.
    static constexpr std::uint64_t maxFileSize = 64 * 1024;

    static void Append(std::string& out, const Engine::Color& c);
    static std::optional<Engine::Color> Read(const nlohmann::json& value);
    // The document of a preset file, or none when it is not a JSON object.
    static std::optional<nlohmann::json> Parse(std::span<const std::uint8_t> text);
};

} // namespace Quor
