// quor-server under 1 and 16 concurrent keep-alive clients, against a bare cpp-httplib HTTPS
// server (the library's defaults: accept queue of 5, its own TLS) answering the same bytes from
// memory, in the same run.
//
// One round: every client opens its connection at the same moment (connect and TLS handshake
// timed), then sends its requests one after another on that connection (each timed). quor-server
// answers an authenticated card count: bearer check, transaction and query. Ten rounds each.
//
// Goal: with 16 clients, no connect above 100 ms over the ten rounds (a dropped SYN costs a whole
// second). Reported: throughput and p99 latency at 1 and 16 clients, the connect-time
// distribution, and the time per request as a ratio to the bare server.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "bench/support/BenchGoals.h"
#include "server/QuorServer.h"
#include "tests/TempDir.h"
#include "tests/server/RawTlsClient.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Runs two HTTPS servers in this process and sends both the same load from client threads.
// Shared() starts them on first use, and Measure calls RunRound once per benchmark iteration and
// hands it the server's port and ready-made request. The rounds serve twice: for the counters of
// the benchmark at hand and, kept in Results(), for PrintSummary, which main passes to
// Bench::Main. The server names and client counts are the keys between Measure and PrintSummary,
// so they have to stay the same in both.
constexpr int Rounds = 10;
// With 16 clients a round makes 3,200 requests, and ten rounds make 32,000 requests over 160
// connects.
constexpr int RequestsPerClient = 200;
constexpr double ConnectGoalMs = 100;

// connectMs gets one entry per client and latencyMs one per request, in the order in which the
// clients finish.
struct Round {
    double seconds = 0;
    std::vector<double> connectMs;
    std::vector<double> latencyMs;
};

// Every round of every repetition, by server and client count, for the summary.
std::map<std::pair<std::string, int>, std::vector<Round>>& Results() {
    static std::map<std::pair<std::string, int>, std::vector<Round>> results;
    return results;
}

// The order of construction matters: quor-server has to run before a device can register,
// registration yields the bearer token, and the bare server borrows the certificate files and the
// thread count of the running quor-server.
struct Servers {
    Servers() {
        Quor::Server::ServerOptions options;
        options.dataDir = dir.path() / "quor";
        quor = std::make_unique<Quor::Server::QuorServer>(options);
        quor->Start();
        httplib::SSLClient client("127.0.0.1", quor->port());
        client.set_ca_cert_path(quor->certificates().caFile().c_str());
        client.enable_server_certificate_verification(true);
        auto registered =
            client.Post("/api/v1/device",
                        R"({"device_token":"bench","secret_key":"BenchSecret0001","model":"bench","os":"Debian 12"})",
                        "application/json");
        // The result is false when no answer came at all, so it is tested before its status is
        // read.
        if (!registered || registered->status != 200) throw std::runtime_error("device registration failed");
        const auto token = nlohmann::json::parse(registered->body)["access_token"].get<std::string>();
        // The whole request is built once as raw text, so the timed loop only sends it. HTTP/1.1
        // keeps the connection open without a header asking for it.
        quorRequest = "GET /api/v1/mycards/count HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                      "\r\nAccept: application/json\r\n\r\n";

        // The baseline answers what quor-server answers, with the same certificate.
        const auto& certificates = quor->certificates();
        bare = std::make_unique<httplib::SSLServer>(certificates.certificateFile().c_str(),
                                                    certificates.keyFile().c_str());
        // Gives the bare server as many workers as quor-server has, so that the ratio does not
        // reflect a different pool size. httplib takes ownership of the returned queue.
        bare->new_task_queue = [threads = quor->threads()] {
            return new httplib::ThreadPool(static_cast<std::size_t>(threads));
        };
        // Must stay above RequestsPerClient: at 1000 against 200, the server does not close a
        // connection in the middle of a round.
        bare->set_keep_alive_max_count(1000);
        bare->set_keep_alive_timeout(2);
        bare->set_tcp_nodelay(true);
        bare->Get("/api/v1/mycards/count", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"count":0,"reach_limit":false})", "application/json");
        });
        // The port is bound and stored before the thread starts, so barePort is valid as soon as
        // the constructor ends.
        barePort = bare->bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop() is called, hence a thread of its own. The loop
        // after it waits until the server is really accepting.
        bareThread = std::thread([this] { bare->listen_after_bind(); });
        while (!bare->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        bareRequest = "GET /api/v1/mycards/count HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: application/json\r\n\r\n";
    }
    ~Servers() {
        // stop() makes listen_after_bind return; without it the join would wait forever, and
        // destroying a thread that was not joined would end the process.
        bare->stop();
        bareThread.join();
        quor->Stop();
    }

    // Declared first and so destroyed last, after the server whose data directory lies inside it.
    QuorTest::TempDir dir;
    std::unique_ptr<Quor::Server::QuorServer> quor;
    std::string quorRequest;
    std::unique_ptr<httplib::SSLServer> bare;
    int barePort = 0;
    std::thread bareThread;
    std::string bareRequest;
};

// Built on the first call and kept until the process exits, so both benchmarks meet the same two
// running servers. The callers get it before their timed loop.
Servers& Shared() {
    static Servers servers;
    return servers;
}

// Each client thread connects, sends its requests one by one and adds its figures to the round at
// the end. The threads hold references to locals of this function, so they must be joined before
// it returns.
Round RunRound(int port, const std::string& ca, const std::string& request, int clients) {
    Round round;
    std::mutex mutex;
    // The extra place is for this thread: with 16 clients the barrier opens when 17 have arrived,
    // so the connects begin together.
    std::barrier start(clients + 1);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            const auto t0 = Clock::now();
            QuorTest::RawTlsClient client(port, ca);
            const double connect = Milliseconds(Clock::now() - t0).count();
            if (!client.connected()) throw std::runtime_error("connect failed");
            // Kept per thread and reserved in advance, so that neither a lock nor a reallocation
            // falls into the measured requests.
            std::vector<double> latencies;
            latencies.reserve(RequestsPerClient);
            for (int i = 0; i < RequestsPerClient; ++i) {
                const auto r0 = Clock::now();
                if (!client.Send(request)) throw std::runtime_error("send failed");
                const std::string answer = client.ReadAnswer(std::chrono::seconds(10));
                // Compares just the 15 characters of the status line; an empty or shorter answer
                // fails too. The check lies inside the timed span.
                if (answer.compare(0, 15, "HTTP/1.1 200 OK") != 0) throw std::runtime_error("bad answer: " + answer);
                latencies.push_back(Milliseconds(Clock::now() - r0).count());
            }
            std::lock_guard lock(mutex);
            round.connectMs.push_back(connect);
            round.latencyMs.insert(round.latencyMs.end(), latencies.begin(), latencies.end());
        });
    const auto t0 = Clock::now();
    start.arrive_and_wait();
    // After the joins no thread touches round any more, so it can be read without the mutex.
    for (auto& t : threads) t.join();
    round.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    return round;
}

// Takes its values by copy because it sorts them. The index is fraction * (n - 1), rounded to the
// nearest: for 160 connects and 0.99 it is 157.41, so 157, the third largest. Nothing is
// interpolated, and an empty list gives 0.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// For an even count this is the upper of the two middle values: ten rounds give 4.5, rounded up to
// index 5, the sixth smallest.
double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

void Measure(benchmark::State& state, const std::string& name, int port, const std::string& request) {
    auto& servers = Shared();
    const int clients = static_cast<int>(state.range(0));
    const std::string ca = servers.quor->certificates().caFile().string();
    std::vector<Round> rounds;
    for (auto _ : state) {
        rounds.push_back(RunRound(port, ca, request, clients));
        // Reports the round's own clock as the iteration time, which UseManualTime() in the
        // registrations relies on.
        state.SetIterationTime(rounds.back().seconds);
    }
    std::vector<double> connects, latencies, throughputs;
    for (const auto& round : rounds) {
        connects.insert(connects.end(), round.connectMs.begin(), round.connectMs.end());
        latencies.insert(latencies.end(), round.latencyMs.begin(), round.latencyMs.end());
        throughputs.push_back(static_cast<double>(round.latencyMs.size()) / round.seconds);
    }
    state.counters["requests_per_s"] = Median(throughputs);
    state.counters["p99_ms"] = Percentile(latencies, 0.99);
    // Dereferencing needs at least one connect, which the fixed iteration count and client counts
    // of 1 and 16 provide.
    state.counters["connect_max_ms"] = *std::max_element(connects.begin(), connects.end());
    auto& kept = Results()[{name, clients}];
    // Appends, so repeated runs of one benchmark add up under the same key.
    kept.insert(kept.end(), rounds.begin(), rounds.end());
}

void QuorServer(benchmark::State& state) {
    auto& servers = Shared();
    Measure(state, "quor-server", servers.quor->port(), servers.quorRequest);
}
// A fixed iteration count makes one iteration one round and keeps the library from choosing its
// own number.
BENCHMARK(QuorServer)->Arg(1)->Arg(16)->Iterations(Rounds)->UseManualTime()->Unit(benchmark::kMillisecond);

void BareHttplib(benchmark::State& state) {
    auto& servers = Shared();
    Measure(state, "bare httplib", servers.barePort, servers.bareRequest);
}
BENCHMARK(BareHttplib)->Arg(1)->Arg(16)->Iterations(Rounds)->UseManualTime()->Unit(benchmark::kMillisecond);

// From every round kept, whatever the reporter printed: medians across rounds, percentiles
// across all requests and connects.
void PrintSummary() {
    auto& results = Results();
    std::printf("\nquor-server summary (%d requests per client per round)\n", RequestsPerClient);
    for (int clients : {1, 16}) {
        double perRequest[2] = {0, 0};
        // Counts the servers that have results. If a filter left one out, side stays below 2 and
        // no ratio is printed.
        int side = 0;
        for (const char* name : {"quor-server", "bare httplib"}) {
            const auto it = results.find({name, clients});
            if (it == results.end()) continue;
            std::vector<double> connects, latencies, throughputs, roundLatencies;
            for (const auto& round : it->second) {
                connects.insert(connects.end(), round.connectMs.begin(), round.connectMs.end());
                latencies.insert(latencies.end(), round.latencyMs.begin(), round.latencyMs.end());
                throughputs.push_back(static_cast<double>(round.latencyMs.size()) / round.seconds);
                // Takes the median within the round first; the median of these then stands for the
                // server, so one slow round hardly moves it.
                roundLatencies.push_back(Median(round.latencyMs));
            }
            // Per request on an open connection, so that the bare server's stalled connects do not count.
            perRequest[side++] = Median(roundLatencies);
            std::printf("%-12s %2d clients: %8.0f requests/s, latency p50 %.3f ms p99 %.3f ms; connect p50 %.2f ms "
                        "p99 %.2f ms max %.2f ms over %zu connects\n",
                        name, clients, Median(throughputs), Percentile(latencies, 0.5), Percentile(latencies, 0.99),
                        Percentile(connects, 0.5), Percentile(connects, 0.99),
                        *std::max_element(connects.begin(), connects.end()), connects.size());
        }
        if (side == 2 && perRequest[1] > 0)
            std::printf("ratio quor-server / bare httplib, median request latency at %d clients: %.2f (report)\n",
                        clients, perRequest[0] / perRequest[1]);
    }
    // The goal looks at quor-server with 16 clients alone and is skipped if that benchmark did not
    // run. A longest connect of exactly 100 ms still meets it.
    const auto it = results.find({"quor-server", 16});
    if (it != results.end()) {
        double worst = 0;
        for (const auto& round : it->second)
            for (double connect : round.connectMs) worst = std::max(worst, connect);
        std::printf("goal: 16 clients, no connect above %.0f ms over %zu rounds: longest %.2f ms: %s\n", ConnectGoalMs,
                    it->second.size(), worst, worst <= ConnectGoalMs ? "goal met" : "goal missed");
    }
}

} // namespace

// The ten rounds are the repetitions: one run of each.
int main(int argc, char** argv) { return Bench::Main(argc, argv, PrintSummary, 1); }
