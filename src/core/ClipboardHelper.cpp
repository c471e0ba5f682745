#include "core/ClipboardHelper.h"

#include <mutex>

namespace Quor {

namespace {
std::mutex gMutex;
ClipboardHelper::Backend gBackend;
std::string gLocal;
} // namespace

void ClipboardHelper::Copy(const std::string& text) {
    std::unique_lock lock(gMutex);
    if (auto copy = gBackend.copy) {
        lock.unlock(); // the backend may take its time or call back in
        copy(text);
        return;
    }
    gLocal = text;
}

std::string ClipboardHelper::Paste() {
    std::unique_lock lock(gMutex);
    if (auto paste = gBackend.paste) {
        lock.unlock();
        return paste();
    }
    return gLocal;
}

void ClipboardHelper::SetBackend(Backend backend) {
    std::lock_guard lock(gMutex);
    gBackend = std::move(backend);
}

} // namespace Quor
