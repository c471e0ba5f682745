#pragma once
// One app process on one device, in-process, the way quor starts it: its data folders (locked,
// with the install's push token), its link to a given server and that server's CA, a headless
// harness and the app's first scene. Launch again for the next process on the same folder: every
// process-wide state is reset in between. Header-only; the target links quor_program.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "apps/quor/AppStart.h"
#include "apps/quor/Backend.h"
#include "apps/quor/DataFolders.h"
#include "apps/quor/ProgramOptions.h"
#include "core/ProcessState.h"
#include "engine/device/CurlWebView.h"
#include "engine/testing/Harness.h"

namespace QuorTest {

class AppProcess {
public:
    ~AppProcess() { Close(); }

    // `beforeStart` runs once the folders and the server link are installed, before the first
    // scene: the place to install device stand-ins or settings of this process. The device's
    // screen is `screen` (1920 x 1080 unless set).
    void Launch(const std::filesystem::path& dataDir, const std::string& serverUrl, const std::filesystem::path& ca,
                const std::function<void()>& beforeStart = {}) {
        Close();
        Quor::Core::ProcessState::ResetForTests();
        _folders = std::make_unique<Quor::Program::DataFolders>(dataDir);
        _folders->Prepare(false);
        _folders->Install();
        Quor::Program::ProgramOptions options;
        options.serverUrl = serverUrl;
        options.serverCa = ca;
        _backend = std::make_unique<Quor::Program::Backend>(options, *_folders);
        _backend->Install();
        if (beforeStart) beforeStart();
        _harness = std::make_unique<Engine::Testing::Harness>(Engine::Testing::HarnessOptions{.screen = screen});
        Quor::Program::StartApp();
    }

    // The process ends: its state and its scene go, the folder's lock is released.
    void Close() {
        if (!_harness) return;
        Quor::Core::ProcessState::ResetForTests();
        _harness.reset();
        _backend.reset();
        _folders.reset();
        Engine::Device::CurlWebView::Configure({});
    }

    Engine::ScreenInfo screen{};

    bool running() const { return static_cast<bool>(_harness); }
    Engine::Testing::Harness& harness() { return *_harness; }
    const Quor::Program::DataFolders& folders() const { return *_folders; }

private:
    std::unique_ptr<Quor::Program::DataFolders> _folders;
    std::unique_ptr<Quor::Program::Backend> _backend;
    std::unique_ptr<Engine::Testing::Harness> _harness;
};

} // namespace QuorTest
