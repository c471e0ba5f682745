#pragma once
// A test fixture for code that talks HTTP: a loopback HTTPS server, a runtime on a stepped clock
// made current, and the HTTP layer configured to trust the server's CA (pins are the test's, in
// clear). Header-only; the test target links quor_test_support.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "api/net/CurlMulti.h"
#include "api/net/NetConfig.h"
#include "core/ProcessState.h"
#include "engine/runtime/Runtime.h"
#include "support/ServerLinks.h"
#include "support/TlsTestServer.h"

namespace QuorTest {

// Pumps the transport (and `frame`, when given) until `done` holds; the bound only keeps a broken
// test from hanging the run.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& frame = {}) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        if (frame)
            frame();
        else
            Quor::Net::Http::CurlMulti::Instance().Pump();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// The HTTP layer of the app sends to `server` with a bearer token, trusting its CA and pinning its
// certificate, as after the app's own start-up.
inline void UseScriptedServer(TlsTestServer& server, std::string token = "token") {
    LinkAppTo(AddressOf(server), {.accessToken = [token = std::move(token)] { return token; }});
}

class NetTestFixture : public ::testing::Test {
protected:
    // Register routes on server.server() in the test's constructor or SetUp before StartServer().
    void SetUp() override {
        runtime.MakeCurrent();
        Quor::Core::ProcessState::ResetForTests();
        LinkAppTo(AddressOf(server), {.pins = Pins::Clear, .time = time});
    }
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }

    void StartServer() { server.Start(); }
    void PinServer() { PinTo({server.thumbprint()}); }
    void PinTo(std::vector<std::string> fingerPrints) {
        Quor::Net::Http::NetConfig::hooks().fingerPrints = [list = std::move(fingerPrints)] { return list; };
    }

    // Runs frames (each moving the stepped clock by `time->step()`) until the operation ends.
    template <class Operation>
    bool Await(const std::shared_ptr<Operation>& operation) {
        return PumpUntil([&] { return operation->isDone(); }, [&] { runtime.RunFrame(); });
    }
    bool AwaitUntil(const std::function<bool()>& done) {
        return PumpUntil(done, [&] { runtime.RunFrame(); });
    }

    TlsTestServer server;
    std::shared_ptr<Engine::SteppedTimeSource> time = std::make_shared<Engine::SteppedTimeSource>(0.0);
    Engine::Runtime runtime{time};
};

} // namespace QuorTest
