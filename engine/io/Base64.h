#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Io {

// Standard alphabet with "=" padding.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);
// nullopt on any character outside the alphabet, bad padding or a length that is not a multiple of 4.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

} // namespace Engine::Io
