#pragma once
// The system clipboard: the device layer's (Engine::Device::Clipboard), which is SDL's in the
// desktop window and a process-local clipboard headless and in tests.

#include <string>

namespace Quor {

struct ClipboardHelper {
    ClipboardHelper() = delete;

    static void Copy(const std::string& text);
    static std::string Paste();
};

} // namespace Quor
