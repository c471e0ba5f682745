#pragma once
// The system clipboard. The device layer installs the real one; until then (and in tests) a
// process-local clipboard stands in.

#include <functional>
#include <string>

namespace Quor {

struct ClipboardHelper {
    ClipboardHelper() = delete;

    static void Copy(const std::string& text);
    static std::string Paste();

    struct Backend {
        std::function<void(const std::string&)> copy;
        std::function<std::string()> paste;
    };
    // An empty backend goes back to the process-local clipboard.
    static void SetBackend(Backend backend);
};

} // namespace Quor
