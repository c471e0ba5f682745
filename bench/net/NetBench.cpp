// The HTTP client against plain libcurl doing the same requests to the same loopback HTTPS server
// in the same run. Neither side spins: the plain side blocks in curl_multi_poll until a socket is
// ready and then runs curl_multi_perform; the app's side blocks until its transfer thread has
// finished a transfer and then runs a frame. Each benchmark alternates batches of both sides and
// reports microseconds per request of each.
//
// Goals:
//   a typed request through the whole chain (service, filters, one parse into the record)
//   within 1.1x the same pinned request on plain libcurl plus one parse of its body;
//   a pinned request on a reused verified connection within 1.5x an unpinned reused one;
//   the pinned path within 1.2x plain libcurl doing the same pin check, on a reused connection
//   and on a fresh one (a full handshake each);
//   a frame while 50 requests are in flight (each a fresh connection) within 16.7 ms, on average
//   and at the longest.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/net/CurlMulti.h"
#include "api/net/FingerPrintCheckHandler.h"
#include "api/net/HttpClient.h"
#include "api/net/PinnedConnectionPool.h"
#include "api/services/CollectionService.h"
#include "bench/support/ApiFixtures.h"
#include "bench/support/BenchGoals.h"
#include "core/ProcessState.h"
#include "engine/io/Files.h"
#include "engine/runtime/Runtime.h"
#include "support/ServerLinks.h"
#include "support/TlsTestServer.h"

using namespace Quor::Net::Http;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int PollMs = 50; // the longest wait; both sides are woken by activity

struct Loopback {
    Loopback() {
        server.server().Get("/small", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ok\":true}", "application/json");
        });
        server.server().Get("/api/v1/collections", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(page, "application/json");
        });
        server.KeepConnectionsAlive();
        server.Start();
        // Idle keep-alive connections hold the server's few worker threads; the parallel case
        // gets a server that closes after each answer, so that it measures the client.
        oneShot.server().Get("/small", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ok\":true}", "application/json");
        });
        oneShot.Start();
        runtime.MakeCurrent();
        Quor::Core::ProcessState::ResetForTests();
        // Both test CAs in one trust file.
        bundle = server.caFile().parent_path() / "bundle.pem";
        std::ofstream(bundle) << *Engine::Io::ReadFileText(server.caFile())
                              << *Engine::Io::ReadFileText(oneShot.caFile());
        auto address = QuorTest::AddressOf(server);
        address.caFile = bundle;
        QuorTest::LinkAppTo(address, {.accessToken = [] { return std::string("bench-token"); }});
    }
    std::string page = Bench::ReceivedCardPage(20);
    QuorTest::TlsTestServer server;
    QuorTest::TlsTestServer oneShot;
    std::filesystem::path bundle;
    Engine::Runtime runtime;
};

Loopback& Shared() {
    static Loopback loopback;
    return loopback;
}

// ---- the plain side: one multi handle, one easy handle reused for every request

struct PinCheck {
    std::string thumbprint; // upper-case hex SHA-1 of the expected leaf
};

int PinIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

int VerifyLeaf(int preverifyOk, X509_STORE_CTX* store) {
    if (!preverifyOk) return 0;
    if (X509_STORE_CTX_get_error_depth(store) != 0) return 1;
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* pin = static_cast<PinCheck*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), PinIndex()));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    X509_digest(X509_STORE_CTX_get_current_cert(store), EVP_sha1(), digest, &size);
    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text == pin->thumbprint ? 1 : 0;
}

CURLcode InstallPinCheck(CURL*, void* sslContext, void* pin) {
    auto* ctx = static_cast<SSL_CTX*>(sslContext);
    SSL_CTX_set_ex_data(ctx, PinIndex(), pin);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, &VerifyLeaf);
    return CURLE_OK;
}

std::size_t Append(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

class PlainClient {
public:
    enum class Pin { None, Reused, Fresh };

    PlainClient(const std::string& url, Pin pin) : _multi(curl_multi_init()), _easy(curl_easy_init()) {
        _pin.thumbprint = Shared().server.thumbprint();
        curl_easy_setopt(_easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(_easy, CURLOPT_CAINFO, Shared().bundle.c_str());
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &Append);
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, &_body);
        _headers = curl_slist_append(_headers, "Accept: application/json");
        _headers = curl_slist_append(_headers, "Authorization: Bearer bench-token");
        curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
        if (pin != Pin::None) {
            curl_easy_setopt(_easy, CURLOPT_SSL_CTX_FUNCTION, &InstallPinCheck);
            curl_easy_setopt(_easy, CURLOPT_SSL_CTX_DATA, &_pin);
            curl_easy_setopt(_easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        }
        if (pin == Pin::Fresh) {
            curl_easy_setopt(_easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(_easy, CURLOPT_FORBID_REUSE, 1L);
        }
    }
    ~PlainClient() {
        curl_easy_cleanup(_easy);
        curl_multi_cleanup(_multi);
        curl_slist_free_all(_headers);
    }

    const std::string& Get() {
        _body.clear();
        curl_multi_add_handle(_multi, _easy);
        int running = 1;
        while (running) {
            curl_multi_poll(_multi, nullptr, 0, PollMs, nullptr);
            curl_multi_perform(_multi, &running);
        }
        int queued = 0;
        CURLcode result = CURLE_OK;
        while (CURLMsg* message = curl_multi_info_read(_multi, &queued))
            if (message->msg == CURLMSG_DONE) result = message->data.result;
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(_multi, _easy);
        if (result != CURLE_OK || status != 200) throw std::runtime_error("plain request failed");
        return _body;
    }

private:
    CURLM* _multi;
    CURL* _easy;
    curl_slist* _headers = nullptr;
    PinCheck _pin;
    std::string _body;
};

// ---- the product's side

template <class Operation>
void Await(const std::shared_ptr<Operation>& operation) {
    auto& lb = Shared();
    while (!operation->isDone()) {
        CurlMulti::Instance().Wait(PollMs);
        lb.runtime.RunFrame();
    }
    if (!operation->success()) throw std::runtime_error("chain request failed");
}

void ChainGet(HttpClient& client, bool pinned) {
    auto request = client.CreateRequest(Uri("/small"), "GET");
    request->headers().Set("Accept", "application/json");
    request->headers().Set("Authorization", "Bearer bench-token");
    if (pinned) request->certificateHandler = std::make_shared<FingerPrintCheckHandler>();
    auto op = client.SendRequestAsync(request);
    Await(op);
    if (op->result()->statusCode != 200) throw std::runtime_error("chain request failed");
}

// Runs `rounds` batches, each side `batch` requests in turn; microseconds per request of each.
template <class... Sides>
void Alternate(benchmark::State& state, int rounds, int batch, std::vector<const char*> names, Sides&&... sides) {
    std::vector<double> seconds(sizeof...(Sides), 0.0);
    for (auto _ : state) {
        for (int r = 0; r < rounds; ++r) {
            std::size_t i = 0;
            auto runSide = [&](auto& side) {
                const auto start = Clock::now();
                for (int k = 0; k < batch; ++k) side();
                seconds[i++] += std::chrono::duration<double>(Clock::now() - start).count();
            };
            (runSide(sides), ...);
        }
    }
    const double requests = static_cast<double>(state.iterations()) * rounds * batch;
    for (std::size_t i = 0; i < names.size(); ++i) state.counters[names[i]] = seconds[i] / requests * 1e6;
}

void BM_TypedRequest(benchmark::State& state) {
    auto& lb = Shared();
    auto service = Quor::Services::Services::Get<Quor::Services::CollectionService>();
    PlainClient plain(lb.server.Url("/api/v1/collections"), PlainClient::Pin::Reused);
    std::size_t cards = 0;
    auto typed = [&] {
        auto op = service->GetCollections("", "");
        Await(op);
        cards += op->result()->list->size();
    };
    auto transport = [&] {
        const std::string& body = plain.Get();
        cards += Quor::Model::Data::OneOfcollectionListcollectionCompactInfoData::FromJson(body)->list->size();
    };
    typed(); // warm both connections
    transport();
    Alternate(state, Bench::Work(20, 2), 50, {"chain_us", "transport_us"}, typed, transport);
    benchmark::DoNotOptimize(cards);
}
BENCHMARK(BM_TypedRequest)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReusedConnections(benchmark::State& state) {
    auto& lb = Shared();
    HttpClient client;
    PlainClient plain(lb.server.Url("/small"), PlainClient::Pin::Reused);
    auto pinned = [&] { ChainGet(client, true); };
    auto unpinned = [&] { ChainGet(client, false); };
    auto plainPinned = [&] { plain.Get(); };
    pinned();
    unpinned();
    plainPinned();
    Alternate(state, Bench::Work(20, 2), 50, {"pinned_us", "unpinned_us", "plain_pinned_us"}, pinned, unpinned,
              plainPinned);
}
BENCHMARK(BM_ReusedConnections)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FreshPinnedConnections(benchmark::State& state) {
    auto& lb = Shared();
    HttpClient client;
    PlainClient plain(lb.server.Url("/small"), PlainClient::Pin::Fresh);
    auto pinned = [&] {
        PinnedConnectionPool::Instance().Flush(); // as after a fingerprint refresh: a full handshake
        ChainGet(client, true);
    };
    auto plainPinned = [&] { plain.Get(); };
    Alternate(state, Bench::Work(10, 1), 10, {"pinned_us", "plain_pinned_us"}, pinned, plainPinned);
}
BENCHMARK(BM_FreshPinnedConnections)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Parallel50(benchmark::State& state) {
    auto& lb = Shared();
    HttpClient client;
    double frameSeconds = 0, longestSeconds = 0;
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
            CurlMulti::Instance().Wait(PollMs);
            auto start = Clock::now();
            lb.runtime.RunFrame();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            frameSeconds += seconds;
            longestSeconds = std::max(longestSeconds, seconds);
            ++frames;
        }
        for (auto& op : ops)
            if (!op->success()) throw std::runtime_error("parallel request failed");
    }
    state.counters["frames_per_batch"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["poll_us_per_frame"] = frames ? frameSeconds / static_cast<double>(frames) * 1e6 : 0;
    state.counters["longest_frame_us"] = longestSeconds * 1e6;
}
BENCHMARK(BM_Parallel50)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal("typed request through the chain / its pinned transport on plain libcurl + one parse",
                     {"BM_TypedRequest", "chain_us"}, {"BM_TypedRequest", "transport_us"}, 1.1);
    Bench::RatioGoal("pinned request on a reused verified connection / unpinned reused",
                     {"BM_ReusedConnections", "pinned_us"}, {"BM_ReusedConnections", "unpinned_us"}, 1.5);
    Bench::RatioGoal("pinned reused through the chain / plain libcurl pinned reused",
                     {"BM_ReusedConnections", "pinned_us"}, {"BM_ReusedConnections", "plain_pinned_us"}, 1.2);
    Bench::RatioGoal("pinned fresh through the chain / plain libcurl pinned fresh",
                     {"BM_FreshPinnedConnections", "pinned_us"}, {"BM_FreshPinnedConnections", "plain_pinned_us"}, 1.2);
    Bench::LimitGoal("a frame with 50 requests in flight", {"BM_Parallel50", "poll_us_per_frame"}, 16700, "us");
    Bench::LimitGoal("the longest frame with 50 requests in flight", {"BM_Parallel50", "longest_frame_us"}, 16700,
                     "us");
    return Bench::Main(argc, argv);
}
