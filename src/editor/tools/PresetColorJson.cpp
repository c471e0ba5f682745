/*
 * Writes colours as JSON objects, reads them back and parses whole preset files. Bad input to Read
 * or Parse gives an empty result instead of an exception.
 */
#include "editor/tools/PresetColorJson.h"

#include "engine/io/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Quor {

namespace {

void AppendComponent(std::string& out, const char* key, float v) {
    out += '"';
    out += key;
    out += "\":";
    char buffer[32];
    // NaN and infinities become 0, as JSON has no form for them; 1.5 becomes 1.
    const float clamped = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    // Writes the shortest text that reads back as the same float, which fits easily in 32
    // characters.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, clamped);
    out.append(buffer, ec == std::errc() ? end : buffer);
}

} // namespace

void PresetColorJson::Append(std::string& out, const Engine::Color& c) {
    out += '{';
    AppendComponent(out, "r", c.r);
    out += ',';
    AppendComponent(out, "g", c.g);
    out += ',';
    AppendComponent(out, "b", c.b);
    out += ',';
    AppendComponent(out, "a", c.a);
    out += '}';
}

// All four components are required: r 2, g 0.5, b 0, a 1 reads as 1, 0.5, 0, 1, but without a
// there is no colour.
std::optional<Engine::Color> PresetColorJson::Read(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    float parts[4];
    const char* keys[4] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        const auto it = value.find(keys[i]);
        if (it == value.end() || !it->is_number()) return std::nullopt;
        const double v = it->get<double>();
        if (!std::isfinite(v)) return std::nullopt;
        // Clamped as a double first, so a value like 1e300 never reaches the narrowing cast.
        parts[i] = static_cast<float>(std::clamp(v, 0.0, 1.0));
    }
    return Engine::Color{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<nlohmann::json> PresetColorJson::Parse(std::span<const std::uint8_t> text) {
    if (text.size() > maxFileSize) return std::nullopt;
    try {
        nlohmann::json doc =
            Engine::Io::ParseJson(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        if (!doc.is_object()) return std::nullopt;
        return doc;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace Quor
