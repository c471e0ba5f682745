#pragma once
// The sealed form of ISecretStore (its header describes it) under a given 256-bit key, written
// once for every store that keeps such a key.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine::Device::SealedText {

// Raises SecretStoreError.
std::string Seal(std::span<const std::uint8_t> key, std::string_view plain, std::string_view context);
// Raises SecretStoreError: not sealed, damaged, or not under this key for this context.
std::string Open(std::span<const std::uint8_t> key, std::string_view sealed, std::string_view context);
// Raises SecretStoreError when the text is not sealed or is damaged; says nothing of the key.
void CheckForm(std::string_view sealed);

} // namespace Engine::Device::SealedText
