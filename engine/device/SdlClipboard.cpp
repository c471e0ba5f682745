/*
 * Passes UTF-8 text to and from SDL's clipboard; a failed write is only logged, so the caller of
 * SetText is not told.
 */
#include "engine/device/SdlClipboard.h"

#include <SDL.h>
#include <cstdio>

namespace Engine::Device {

void SdlClipboard::SetText(const std::string& utf8) {
    if (SDL_SetClipboardText(utf8.c_str()) != 0) std::fprintf(stderr, "clipboard: %s\n", SDL_GetError());
}

std::string SdlClipboard::GetText() {
    char* text = SDL_GetClipboardText(); // "" (never null) when there is none
    if (text == nullptr) return "";
    // Copied first, because SDL's buffer has to be given back through SDL_free.
    std::string result(text);
    SDL_free(text);
    return result;
}

} // namespace Engine::Device
