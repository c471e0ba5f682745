// The HTTP client's cost over plain libcurl, against the loopback HTTPS server in the same run.
//
// ChainVsPlain: 2,000 small GETs through the whole filter chain (frames spun until each answer
// arrives) against 2,000 GETs on one reused libcurl easy handle; counter "ratio" = chain / plain.
// PinnedChain: the same through the pin check (a full handshake per request, by design).
// Parallel50: 50 GETs in flight at once, polled once per frame; "poll_us_per_frame" is the mean
// cost of one frame (transport pump plus all polling tasks) while they run.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

#include "api/net/FingerPrintCheckHandler.h"
#include "api/net/HttpClient.h"
#include "api/net/NetConfig.h"
#include "engine/io/Files.h"
#include "engine/runtime/Runtime.h"
#include "support/TlsTestServer.h"

using namespace Quor::Net::Http;
using Clock = std::chrono::steady_clock;

namespace {

struct Loopback {
    Loopback() {
        auto small = [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ok\":true}", "application/json");
        };
        server.server().Get("/small", small);
        server.KeepConnectionsAlive();
        server.Start();
        // Idle keep-alive connections hold the server's few worker threads; the parallel case
        // gets a server that closes after each answer, so that it measures the client.
        oneShot.server().Get("/small", small);
        oneShot.Start();
        runtime.MakeCurrent();
        NetConfig::Reset();
        // Both test CAs in one trust file.
        auto bundle = server.caFile().parent_path() / "bundle.pem";
        std::ofstream(bundle) << *Engine::Io::ReadFileText(server.caFile())
                              << *Engine::Io::ReadFileText(oneShot.caFile());
        NetConfig::hooks().caInfoPath = bundle.string();
        NetConfig::hooks().serverUri = [this] { return Uri(server.baseUrl() + "/"); };
        NetConfig::hooks().fingerPrints = [this] { return std::vector<std::string>{server.thumbprint()}; };
        NetConfig::hooks().decryptFingerPrint = [](const std::string& entry) { return entry; };
    }
    QuorTest::TlsTestServer server;
    QuorTest::TlsTestServer oneShot;
    Engine::Runtime runtime;
};

Loopback& Shared() {
    static Loopback loopback;
    return loopback;
}

std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

double PlainCurl(int requests) {
    auto& lb = Shared();
    std::string url = lb.server.Url("/small");
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_CAINFO, NetConfig::CaInfoPath().c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    auto start = Clock::now();
    for (int i = 0; i < requests; ++i)
        if (curl_easy_perform(easy) != CURLE_OK) throw std::runtime_error("plain request failed");
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    curl_easy_cleanup(easy);
    return seconds;
}

double Chain(HttpClient& client, int requests, bool pinned) {
    auto& lb = Shared();
    auto start = Clock::now();
    for (int i = 0; i < requests; ++i) {
        auto request = client.CreateRequest(Uri("/small"), "GET");
        if (pinned) request->certificateHandler = std::make_shared<FingerPrintCheckHandler>();
        auto op = client.SendRequestAsync(request);
        while (!op->isDone()) lb.runtime.RunFrame();
        if (!op->success() || op->result()->statusCode != 200) throw std::runtime_error("chain request failed");
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void ChainVsPlain(benchmark::State& state) {
    constexpr int Requests = 2000;
    HttpClient client;
    Chain(client, 20, false); // warm the connection cache
    PlainCurl(20);
    double plain = 0, chain = 0;
    for (auto _ : state) {
        plain = PlainCurl(Requests);
        chain = Chain(client, Requests, false);
        state.SetIterationTime(chain);
    }
    state.counters["plain_us_per_req"] = plain / Requests * 1e6;
    state.counters["chain_us_per_req"] = chain / Requests * 1e6;
    state.counters["ratio"] = chain / plain;
}
BENCHMARK(ChainVsPlain)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void PinnedChain(benchmark::State& state) {
    constexpr int Requests = 200;
    HttpClient client;
    double chain = 0;
    for (auto _ : state) {
        chain = Chain(client, Requests, true);
        state.SetIterationTime(chain);
    }
    state.counters["pinned_us_per_req"] = chain / Requests * 1e6;
}
BENCHMARK(PinnedChain)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void Parallel50(benchmark::State& state) {
    auto& lb = Shared();
    HttpClient client;
    double frameSeconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<ResponseOperation>> ops;
        for (int i = 0; i < 50; ++i)
            ops.push_back(client.SendRequestAsync(client.CreateRequest(Uri(lb.oneShot.Url("/small")), "GET")));
        auto allDone = [&] {
            for (auto& op : ops)
                if (!op->isDone()) return false;
            return true;
        };
        while (!allDone()) {
            auto start = Clock::now();
            lb.runtime.RunFrame();
            frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
            ++frames;
        }
        for (auto& op : ops)
            if (!op->success()) throw std::runtime_error("parallel request failed");
    }
    state.counters["frames_per_batch"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["poll_us_per_frame"] = frames ? frameSeconds / static_cast<double>(frames) * 1e6 : 0;
}
BENCHMARK(Parallel50)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
