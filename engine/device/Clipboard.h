#pragma once
// Engine::Device::Clipboard: the system clipboard (plain UTF-8 text). Until a platform installs
// its own (the desktop window installs SDL's), a process-local clipboard stands in, which is
// also what tests use. Any thread may call it; the desktop backend forwards to the main thread's
// SDL calls, so the app calls it from the main thread.

#include <memory>
#include <mutex>
#include <string>

namespace Engine::Device {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& utf8) = 0;
    // "" when the clipboard holds no text.
    virtual std::string GetText() = 0;

    // The clipboard in use.
    static std::shared_ptr<Clipboard> Current();
    // Null goes back to a fresh process-local clipboard.
    static void Install(std::shared_ptr<Clipboard> clipboard);
};

// The stand-in: a string kept in the process.
class MemoryClipboard final : public Clipboard {
public:
    void SetText(const std::string& utf8) override;
    std::string GetText() override;

private:
    std::mutex _mutex;
    std::string _text;
};

} // namespace Engine::Device
