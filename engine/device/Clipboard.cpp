/*
 * Keeps the installed clipboard behind one lock, while the in-process clipboard guards its text
 * with a lock of its own.
 */
#include "engine/device/Clipboard.h"

namespace Engine::Device {

namespace {
std::mutex g_mutex;
std::shared_ptr<Clipboard>& Installed() {
    static std::shared_ptr<Clipboard> clipboard = std::make_shared<MemoryClipboard>();
    return clipboard;
}
} // namespace

// The caller gets shared ownership, so the clipboard it holds stays alive even if another thread
// installs a different one meanwhile.
std::shared_ptr<Clipboard> Clipboard::Current() {
    std::lock_guard lock(g_mutex);
    return Installed();
}

void Clipboard::Install(std::shared_ptr<Clipboard> clipboard) {
    std::lock_guard lock(g_mutex);
    Installed() = clipboard ? std::move(clipboard) : std::make_shared<MemoryClipboard>();
}

void MemoryClipboard::SetText(const std::string& utf8) {
    std::lock_guard lock(_mutex);
    _text = utf8;
}

std::string MemoryClipboard::GetText() {
    std::lock_guard lock(_mutex);
    return _text;
}

} // namespace Engine::Device
