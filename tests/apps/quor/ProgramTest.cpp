// quor as a process, the way a user and CI run it: scripted runs, one clear message for what
// cannot start, the embedded server's life, and two instances side by side on one server.
#include "QuorProcess.h"
#include "TempDir.h"
#include "engine/io/Files.h"
#include "engine/render/JpegCodec.h"
#include "engine/render/PngCodec.h"
#include "server/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using QuorTest::Finished;
using QuorTest::QuorProcess;
using QuorTest::RunQuor;

// Every file under a folder with its size and time of last change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Files(const fs::path& root) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    std::error_code ec;
    if (!fs::exists(root, ec)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec))
        if (entry.is_regular_file(ec))
            files[fs::relative(entry.path(), root).string()] = {entry.file_size(ec), entry.last_write_time(ec)};
    return files;
}

std::vector<pid_t> Children(pid_t parent) {
    std::vector<pid_t> pids;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const auto stat = Engine::Io::ReadFileText(entry.path() / "stat");
        if (!stat) continue;
        // pid (comm) state ppid ...
        const auto close = stat->rfind(')');
        if (close == std::string::npos) continue;
        int ppid = 0;
        if (std::sscanf(stat->c_str() + close + 2, "%*c %d", &ppid) == 1 && ppid == parent)
            pids.push_back(std::stoi(name));
    }
    return pids;
}

class ProgramTest : public ::testing::Test {
protected:
    // A new user to the home page, then a returning one.
    static inline const std::string& firstLaunch = QuorTest::FirstLaunchSteps;
    static inline const std::string& nextLaunch = QuorTest::NextLaunchSteps;

    // quor --headless on the given steps (written as NAME.txt) against the server.
    Finished RunSteps(QuorTest::TestServer& server, const std::string& name, const std::string& steps,
                      std::vector<std::string> more = {}) {
        EXPECT_TRUE(Engine::Io::AtomicWriteFile(work / (name + ".txt"), steps, {.sync = false}));
        std::vector<std::string> args{"--headless",
                                      "--script",
                                      (work / (name + ".txt")).string(),
                                      "--data-dir",
                                      (work / "data").string(),
                                      "--server",
                                      server.server().baseUrl(),
                                      "--server-ca",
                                      server.server().certificates().caFile().string()};
        args.insert(args.end(), more.begin(), more.end());
        return RunQuor(work.path(), args);
    }
    // The first run's user, past the first-run tutorial as the editor's examples take one; its id.
    std::int64_t FinishedUser(QuorTest::TestServer& server) {
        Finished first = RunSteps(server, "first", firstLaunch);
        EXPECT_EQ(first.status, 0) << first.out << first.err;
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET tutorial_finished=1, online_tutorial_finished=1").Run();
        auto row = db.Prepare("SELECT user_id FROM devices");
        return row.Step() ? row.Int(0) : 0;
    }

    QuorTest::TempDir work;
};

TEST_F(ProgramTest, AFailedScriptStepSaysWhereWhyAndWhatWasOnScreen) {
    // The picture goes to --script-out, not beside the script (which may lie in a source tree).
    fs::create_directories(work / "scripts");
    const auto script = work / "scripts" / "fail.txt";
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(
        script, "until scene TitleScene timeout 30\n\n# a button that is not there\ntap \"存在しない\" timeout 1\n",
        {.sync = false}));
    const Finished run = RunQuor(work.path(), {"--headless", "--script", script.string(), "--data-dir",
                                               (work / "data").string(), "--script-out", (work / "out").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("quor: script failed at fail.txt:4: tap \"存在しない\" timeout 1\n"
                           "  failed: no visible \"存在しない\" within 1 s\n"
                           "  current scene: TitleScene\n"
                           "  screenshot: " +
                           (work / "out" / "fail.txt.failed.png").string() + "\n  snapshot:\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("TitleScene/Content/Body/PageContent/CacheClear/Label\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(work / "out" / "fail.txt.failed.png"));
    EXPECT_FALSE(fs::exists(work / "scripts" / "fail.txt.failed.png"));

    const Finished broken = RunQuor(work.path(), {"--headless", "--script", (work / "missing.txt").string()});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("quor: script " + (work / "missing.txt").string() + ": cannot be read\n"),
              std::string::npos);
}

TEST_F(ProgramTest, WhatCannotStartStopsWithOneClearMessage) {
    const auto settings = work / "settings.json";
    auto good =
        nlohmann::json::parse(*Engine::Io::ReadFileText(fs::path(QUOR_SOURCE_DIR) / "assets" / "settings.json"));
    good.erase("credentials_passphrase");
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(work / "lacking.json", good.dump(), {.sync = false}));
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(settings, "{ broken", {.sync = false}));
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(work / "a-file", "x", {.sync = false}));
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(work / "cache-is-a-file" / "cache", "x", {.sync = false}));
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(work / "bad-preferences" / "preferences", "garbage", {.sync = false}));
    fs::create_directories(work / "locked");
    const int lock = ::open((work / "locked" / ".lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    const std::string dir = work.path().string();
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> env;
        std::string message;
    } cases[] = {
        {{"--headless", "--data-dir", dir + "/d1"},
         {"QUOR_SETTINGS=" + settings.string()},
         "the settings file " + settings.string() + " is not a JSON object (it does not parse)"},
        {{"--headless", "--data-dir", dir + "/d2"},
         {"QUOR_SETTINGS=" + dir + "/lacking.json"},
         "the settings file " + dir + "/lacking.json lacks \"credentials_passphrase\""},
        {{"--headless", "--data-dir", dir + "/a-file"}, {}, "the data folder " + dir + "/a-file cannot be used: "},
        {{"--headless", "--data-dir", dir + "/cache-is-a-file"},
         {},
         "the cache folder " + dir + "/cache-is-a-file/cache cannot be used: "},
        {{"--headless", "--data-dir", dir + "/bad-preferences"},
         {},
         "the preferences file " + dir +
             "/bad-preferences/preferences is damaged (it is not a JSON object); move it away to start with fresh "
             "preferences"},
        {{"--headless", "--data-dir", dir + "/locked"},
         {},
         "the data folder " + dir + "/locked is in use by another quor; give each instance its own --data-dir"},
        {{"--frames", "1", "--data-dir", dir + "/d5"},
         {"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY="},
         "there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless"},
        {{"--headless", "--data-dir", dir + "/d3", "--server", "https://127.0.0.1:1", "--server-ca", dir + "/none.pem"},
         {},
         "the server CA file " + dir + "/none.pem cannot be read"},
    };
    for (const auto& c : cases) {
        const Finished run = RunQuor(work.path(), c.args, c.env);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err.rfind("quor: " + c.message, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
    }
    EXPECT_EQ(Engine::Io::ReadFileText(work / "bad-preferences" / "preferences"), "garbage") << "kept as it was";
    EXPECT_EQ(RunQuor(work.path(), {"--server-ca", "x.pem"}).status, 2);
    ::close(lock);
}

// A request that reaches no server: the title page's dialog names the network only when the
// machine has no way out (a network namespace with loopback alone up); with an interface up, a
// refused connection is the unknown error.
TEST_F(ProgramTest, ATransportFailureIsTheNetworkErrorOnlyWhenNoInterfaceButLoopbackIsUp) {
    const std::vector<std::string> isolated{"/usr/bin/unshare", "-rn", "/bin/sh", "-c",
                                            "ip link set lo up && exec \"$0\" \"$@\""};
    if (std::system("/usr/bin/unshare -rn /bin/sh -c 'ip link set lo up' > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no network namespace for this user";
    // A loopback port that nothing listens on.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(probe);
    const std::string url = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    const std::string network = "通信エラーが発生しました。", unknown = "予期せぬエラーが発生しました。";
    const struct {
        const char* name;
        std::vector<std::string> launcher;
        const std::string& shown;
        const std::string& notShown;
    } cases[] = {{"isolated", isolated, network, unknown}, {"connected", {}, unknown, network}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path script = work / (std::string(c.name) + ".txt");
        ASSERT_TRUE(Engine::Io::AtomicWriteFile(
            script,
            "until text \"TOUCH TO START\" timeout 30\ntap \"TOUCH TO START\"\nuntil text \"" + c.shown +
                "\" timeout 60\nexpect no text \"" + c.notShown + "\"\nexpect text \"リトライ\"\nscreenshot " +
                (work / (std::string(c.name) + ".png")).string() + "\n",
            {.sync = false}));
        const Finished run = RunQuor(
            work.path(),
            {"--headless", "--script", script.string(), "--data-dir", (work / c.name).string(), "--server", url}, {},
            c.launcher);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
    }
}

TEST_F(ProgramTest, TheEmbeddedServerLivesInTheDataFolderAndEndsWithTheApp) {
    const fs::path data = work / "data";
    QuorProcess quor(work.path(), {"--headless", "--frames", "100000000", "--data-dir", data.string()});
    // The app runs once the server has told its CA.
    for (int i = 0; i < 3000 && quor.err().find("quor-server: ca ") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto servers = Children(quor.pid());
    ASSERT_EQ(servers.size(), 1u) << quor.err();
    const auto cmdline = Engine::Io::ReadFileText("/proc/" + std::to_string(servers[0]) + "/cmdline");
    ASSERT_TRUE(cmdline);
    EXPECT_NE(cmdline->find(data.string() + "/server"), std::string::npos);
    EXPECT_EQ(cmdline->find("admin"), std::string::npos);

    ::kill(quor.pid(), SIGTERM);
    const Finished run = quor.Wait(std::chrono::seconds(60));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(::kill(servers[0], 0), -1) << "the server ended with the app";
    EXPECT_NE(run.out.find("server https://127.0.0.1:"), std::string::npos);
    EXPECT_NE(run.out.find("(embedded)"), std::string::npos);
    EXPECT_NE(run.err.find("quor-server: DELETE /api/v1/connection "), std::string::npos)
        << "the quit's logout reached the embedded server: " << run.err;
    EXPECT_TRUE(fs::exists(data / "server" / "quor-server.db"));
    EXPECT_TRUE(fs::exists(data / "server" / "tls" / "ca.pem"));
    EXPECT_TRUE(Files(work / "home").empty()) << "nothing outside the data folder";
}

TEST_F(ProgramTest, TwoInstancesOnOneServerKeepToTheirOwnFolders) {
    QuorTest::TestServer server;
    const std::string url = server.server().baseUrl();
    const std::string ca = server.server().certificates().caFile().string();
    // One script each, so that each writes its screenshot outside both data folders.
    for (const std::string who : {"producer-a", "producer-b"})
        ASSERT_TRUE(Engine::Io::AtomicWriteFile(work / (who + ".txt"),
                                                "until text \"TOUCH TO START\" timeout 30\nwait 1\nscreenshot " +
                                                    (work / "shots" / (who + ".png")).string() + "\n",
                                                {.sync = false}));
    auto args = [&](const std::string& who) {
        return std::vector<std::string>{"--headless",
                                        "--script",
                                        (work / (who + ".txt")).string(),
                                        "--data-dir",
                                        (work / who).string(),
                                        "--server",
                                        url,
                                        "--server-ca",
                                        ca};
    };
    {
        QuorProcess a(work.path(), args("producer-a"));
        QuorProcess b(work.path(), args("producer-b"));
        const Finished ra = a.Wait(), rb = b.Wait();
        EXPECT_EQ(ra.status, 0) << ra.err;
        EXPECT_EQ(rb.status, 0) << rb.err;
        for (const auto* r : {&ra, &rb}) {
            EXPECT_NE(r->out.find("server " + url + "\n"), std::string::npos) << r->out;
            EXPECT_EQ(r->err.find("quor-server:"), std::string::npos) << "no embedded server of its own";
        }
    }
    for (const std::string who : {"producer-a", "producer-b"})
        EXPECT_EQ(Engine::Io::ReadFileText(work / "shots" / (who + ".png")).value_or("").substr(0, 8),
                  "\x89PNG\r\n\x1a\n")
            << who;
    EXPECT_FALSE(fs::exists(work / "producer-a" / "server"));
    EXPECT_TRUE(fs::is_directory(work / "producer-b" / "cache"));
    EXPECT_TRUE(Files(work / "home").empty());

    // One instance again: the other one's files stay as they were.
    const auto before = Files(work / "producer-b");
    EXPECT_EQ(RunQuor(work.path(), args("producer-a")).status, 0);
    EXPECT_EQ(Files(work / "producer-b"), before);
}

// The start-up's example scripts as quor runs them against a server: the first launch through
// every question to the home page, the next launch, a maintenance and a ban, each seen in the
// server's request log.
TEST_F(ProgramTest, TheStartUpRunsAsTheExampleScriptsSayAgainstTheServer) {
    QuorTest::TestServer server([](Quor::Server::ServerOptions& options) { options.seedContent = true; });
    const std::string url = server.server().baseUrl();
    const fs::path examples = fs::path(QUOR_SOURCE_DIR) / "apps" / "quor" / "examples";
    auto args = [&](const char* script) {
        return std::vector<std::string>{"--headless",
                                        "--script",
                                        (examples / script).string(),
                                        "--data-dir",
                                        (work / "data").string(),
                                        "--server",
                                        url,
                                        "--server-ca",
                                        server.server().certificates().caFile().string(),
                                        "--server-admin-token",
                                        QuorTest::AdminToken};
    };
    // What one run asked of the API and the account pages (not the downloads and documents, nor
    // the test's own switches).
    std::size_t from = 0;
    auto requests = [&] {
        std::vector<std::string> lines;
        const auto log = server.RequestLog();
        for (std::size_t i = from; i < log.size(); ++i)
            if (log[i].find(" /storage/") == std::string::npos && log[i].find(" /webview/") == std::string::npos &&
                log[i].find(" /admin/") == std::string::npos)
                lines.push_back(log[i]);
        from = log.size();
        return lines;
    };
    const std::vector<std::string> system{"GET /api/v1/system/env/1.0.0 200", "GET /api/v1/system/data 200"};
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::vector<std::string> reconnect{"GET /api/v1/connection 200", "GET /api/v1/users/me 200",
                                             "GET /api/v1/users/me/profiles 200", "GET /api/v1/system/versions 200"};

    Finished run = RunQuor(work.path(), args("tour.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(requests(),
              join({system,
                    {"POST /api/v1/device 200", "POST /api/v1/logging/agree-to-terms 200",
                     "GET /signup.html?client_id=quor&redirect_uri=vessa://quor-vessa/accepted 302",
                     "POST /api/v1/users/me/rukan-linkage 200", "GET /api/v1/users/me 200",
                     "GET /api/v1/pellum/consent-infos 200", "GET /api/v1/pellum/terms?consent_type= 200",
                     "POST /api/v1/pellum/consent-infos 200", "GET /api/v1/users/me/profiles 200",
                     "GET /api/v1/system/versions 200", "GET /api/v1/download-urls/master-data?newer-than=0 200",
                     "GET /api/v1/download-urls/contents?newer-than=0 200", "GET /api/v1/collections/count 200",
                     "POST /api/v1/logging/tutorial/1 200", "DELETE /api/v1/connection 200"}}));
    // The nine local and the nine download canvas slots, empty, with their titles.
    const char* letters = "ABCDEFGHI";
    for (int slot = 0; slot < 9; ++slot)
        for (const auto& [folder, name, title] :
             {std::tuple{"canvas/local", "localSave0000", "キャンバス"},
              std::tuple{"canvas/download", "downloadDesign0000", "テンプレート"}}) {
            const fs::path file = work / "data" / folder / (name + std::to_string(slot) + ".canvas");
            const auto text = Engine::Io::ReadFileText(file);
            ASSERT_TRUE(text) << file;
            const auto record = nlohmann::json::parse(*text);
            EXPECT_EQ(record["titleName"], title + std::string(1, letters[slot])) << file;
            EXPECT_EQ(record["updatedDate"], 0) << file;
        }

    run = RunQuor(work.path(), args("returning.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(requests(),
              join({system, reconnect, {"GET /api/v1/collections/count 200", "DELETE /api/v1/connection 200"}}));

    // The script switches the maintenance on, meets it, and ends it before it reconnects.
    run = RunQuor(work.path(), args("maintenance.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(requests(), join({{"GET /api/v1/system/env/1.0.0 503", "GET /api/v1/system/data 200"},
                                system,
                                reconnect,
                                {"GET /api/v1/collections/count 200", "DELETE /api/v1/connection 200"}}))
        << "the reconnect asks the server, then the whole start-up runs again";

    // A ban: the notice's OK quits, logging out on the way.
    std::int64_t userId = 0;
    {
        auto& db = server.server().database();
        auto lock = db.Lock();
        auto row = db.Prepare("SELECT user_id FROM devices");
        ASSERT_TRUE(row.Step());
        userId = row.Int(0);
    }
    ASSERT_EQ(server.Admin("/admin/ban", {{"user_id", userId}, {"banned", true}}).status, 200);
    run = RunQuor(work.path(), args("ban.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto banned = requests();
    ASSERT_EQ(banned.size(), 4u) << ::testing::PrintToString(banned);
    EXPECT_EQ(std::vector<std::string>(banned.begin(), banned.begin() + 3),
              join({system, {"GET /api/v1/connection 403"}}));
    EXPECT_EQ(banned.back().rfind("DELETE /api/v1/connection ", 0), 0u) << banned.back();
}

// The picture pages that no control opens, as scripts open them against a server with fixture
// content: the image editor on a white picture with one stroke saved, and the camera with a
// second, front device, swapped, its photo trimmed whole and written.
TEST_F(ProgramTest, ThePicturePagesRunFromAScript) {
    QuorTest::TestServer server([](Quor::Server::ServerOptions& options) { options.seedContent = true; });
    auto run = [&](const std::string& name, const std::string& steps, std::vector<std::string> more = {}) {
        return RunSteps(server, name, steps, std::move(more));
    };
    ASSERT_NE(FinishedUser(server), 0);
    auto read = [](const fs::path& png) {
        const auto bytes = Engine::Io::ReadFileBytes(png);
        return bytes ? Engine::Render::DecodeImage(*bytes) : Engine::Render::Image();
    };

    // A white picture, one stroke leftwards from its centre in colour mode at weight 1.
    constexpr int W = 400, H = 300;
    const auto white = Engine::Render::PngCodec::Encode(Engine::Render::Image(W, H, {255, 255, 255, 255}));
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(work / "white.png", white, {.sync = false}));
    const fs::path edited = work / "edited.png";
    Finished f = run("edit", nextLaunch + "open image-edit " + (work / "white.png").string() + " " + edited.string() +
                                 "\nuntil scene EditImageScene timeout 20\nwait 1\n"
                                 "drag @RawImage -300 0 steps 40\nwait 1\ntap @Save\n"
                                 "until text \"修正分反映して戻りますか？\" timeout 10\ntap \"OK\"\n"
                                 "until scene HomeScene timeout 120\n");
    ASSERT_EQ(f.status, 0) << f.out << f.err;
    const auto picture = read(edited);
    ASSERT_EQ(picture.width(), W);
    ASSERT_EQ(picture.height(), H);
    int black = 0, strayBlack = 0, other = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const auto c = picture.GetPixel(x, y);
            const bool isWhite = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
            const bool isBlack = c.r == 0 && c.g == 0 && c.b == 0 && c.a == 255;
            if (isBlack) {
                ++black;
                // The brush's radius is 20 around the stroke's line through the middle, left of the
                // centre (plus the one-pixel rounding of the start point).
                if (std::abs(y - H / 2) > 21 || x > W / 2 + 21) ++strayBlack;
            } else if (!isWhite) {
                ++other;
            }
        }
    EXPECT_GT(black, 40 * 40) << "at least the first dab and some of the line";
    EXPECT_EQ(strayBlack, 0);
    EXPECT_EQ(other, 0) << "weight 1 paints fully; nothing else changes";
    const auto centre = picture.GetPixel(W / 2 - 2, H / 2);
    EXPECT_EQ(centre.r, 0) << "the stroke begins at the picture's centre";

    // The camera sees left light red, right light blue (the crop window trims only what has some
    // light in every channel); the front camera's photo is mirrored.
    Engine::Render::Image seen(640, 360, {255, 140, 140, 255});
    for (int y = 0; y < 360; ++y)
        for (int x = 320; x < 640; ++x) seen.SetPixel(x, y, {140, 140, 255, 255});
    ASSERT_TRUE(
        Engine::Io::AtomicWriteFile(work / "seen.png", Engine::Render::PngCodec::Encode(seen), {.sync = false}));
    const fs::path photo = work / "photo.png";
    f = run("camera",
            nextLaunch + "open camera " + photo.string() +
                "\nuntil scene CameraCaptureScene timeout 20\nwait 1\ntap @SwapCamera\nwait 0.5\ntap @TakePhoto\n"
                "until scene CropImageWindow timeout 20\nwait 1\ntap \"トリミング完了\"\n"
                "until text \"トリミングした部分をキャンバスに反映しますか？\" timeout 10\ntap \"OK\"\n"
                "until scene CameraCaptureScene timeout 20\nwait 1\n",
            {"--camera", "back-and-front", "--camera-image", (work / "seen.png").string()});
    ASSERT_EQ(f.status, 0) << f.out << f.err;
    EXPECT_NE(f.out.find("wrote " + photo.string()), std::string::npos) << f.out;
    const auto shot = read(photo);
    // A 16:9 screen: 1920 x 1080 is the first large enough of the 16:9 sizes; trimmed whole.
    EXPECT_NEAR(shot.width(), 1920, 2);
    EXPECT_NEAR(shot.height(), 1080, 2);
    if (!shot.empty()) {
        const auto left = shot.GetPixel(shot.width() / 4, shot.height() / 2);
        const auto right = shot.GetPixel(shot.width() * 3 / 4, shot.height() / 2);
        EXPECT_GT(left.b, 200) << "mirrored: blue on the left";
        EXPECT_LT(left.r, 180);
        EXPECT_GT(right.r, 200);
        EXPECT_LT(right.b, 180);
    }
}

// The gallery's example script as quor runs it against a server with designs of two publishers:
// the tabs, the sort, a design's page with a like and a download into a slot, and the
// publisher's other designs, each seen in the server's request log.
TEST_F(ProgramTest, TheGalleryRunsAsItsExampleScriptSaysAgainstTheServer) {
    QuorTest::TestServer server([](Quor::Server::ServerOptions& options) { options.seedContent = true; });
    const std::string firstRun = "until text \"TOUCH TO START\" timeout 30\ntap \"TOUCH TO START\"\n"
                                 "until scene PrivacyAndTermsPopup timeout 30\n"
                                 "tap @TermsToggle\ntap @PrivacyToggle\ntap \"同意する\"\n"
                                 "until scene RukanLoginPopup timeout 30\ntap \"新規作成\"\n"
                                 "until scene PersonalInformationScene timeout 30\ntap \"すべて同意\"\n"
                                 "until text \"不足データのダウンロード\" timeout 120\ntap \"開始\"\n"
                                 "until scene HomeScene timeout 120\nwait 1\n";
    std::vector<std::string> common{"--data-dir",  (work / "data").string(),
                                    "--server",    server.server().baseUrl(),
                                    "--server-ca", server.server().certificates().caFile().string()};
    auto args = [&](const fs::path& script) {
        std::vector<std::string> all{"--headless", "--script", script.string()};
        all.insert(all.end(), common.begin(), common.end());
        return all;
    };
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(work / "first.txt", firstRun, {.sync = false}));
    Finished first = RunQuor(work.path(), args(work / "first.txt"));
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    {
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET tutorial_finished=1, online_tutorial_finished=1").Run();
    }
    nlohmann::json designs = nlohmann::json::array();
    for (int i = 0; i < 12; ++i)
        designs.push_back({{"publisher", i % 2}, {"category_id", i % 4 + 1}, {"likes", i}, {"minutes_ago", 12 - i}});
    designs.push_back({{"publisher", 1}, {"name", "人気のデザイン"}, {"likes", 50}, {"minutes_ago", 100}});
    auto seeded = server.Admin("/admin/seed-designs", {{"publishers", 2}, {"designs", designs}});
    ASSERT_EQ(seeded.status, 200) << seeded.body;
    const std::string popular = seeded.json()["designs"].back();
    const std::int64_t publisher = seeded.json()["publishers"][1];
    const std::size_t from = server.RequestLog().size();

    Finished run = RunQuor(work.path(), args(fs::path(QUOR_SOURCE_DIR) / "apps/quor/examples/gallery.txt"));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::vector<std::string> gallery;
    const auto log = server.RequestLog();
    for (std::size_t i = from; i < log.size(); ++i)
        if (log[i].find("/design-gallery/") != std::string::npos ||
            log[i].find("/download-urls/design/") != std::string::npos)
            gallery.push_back(log[i].substr(0, log[i].find(" ", log[i].find(' ') + 1)));
    const std::string designs0 = "GET /api/v1/design-gallery/designs?category_id=&brand_id=&idol_id=&user_id=";
    const std::vector<std::string> expected{
        "GET /api/v1/design-gallery/todays-pickup",
        designs0 + "&order=newest",
        designs0 + "&order=like_all",
        "GET /api/v1/design-gallery/designs/" + popular,
        "PUT /api/v1/design-gallery/designs/" + popular + "/like",
        "GET /api/v1/download-urls/design/" + popular + "/canvas",
        designs0 + std::to_string(publisher) + "&order=like_all",
    };
    for (const auto& line : expected)
        EXPECT_NE(std::find(gallery.begin(), gallery.end(), line), gallery.end()) << line << "\n"
                                                                                  << ::testing::PrintToString(gallery);
    // The design now sits in the first download slot.
    auto& db = server.server().database();
    auto lock = db.Lock();
    auto likes = db.Prepare("SELECT COUNT(*) FROM likes WHERE design_id=?1");
    likes.Bind(1, popular);
    ASSERT_TRUE(likes.Step());
    EXPECT_EQ(likes.Int(0), 51);
}

// The received album after 2,000 received cards were seeded on the server (four of them
// favourites): the count, a scroll to the end that creates no further thumbnail view, then the
// Favorite filter and the second thumbnail's detail pages, which page through exactly the
// favourites in album order.
TEST_F(ProgramTest, TheReceivedAlbumOf2000CardsRunsFromAScript) {
    QuorTest::TestServer server([](Quor::Server::ServerOptions& options) { options.seedContent = true; });
    const std::int64_t userId = FinishedUser(server);
    ASSERT_NE(userId, 0);
    const auto seeded = server.Admin("/admin/seed-cards", {{"user_id", userId}, {"received", 2000}, {"favorites", 4}});
    ASSERT_EQ(seeded.status, 200) << seeded.body;
    std::string steps = nextLaunch +
                        "tap @ExchangedAlbum\nuntil scene ExchangeNameCardScene timeout 60\n"
                        "until text \"2000 / 2000\" timeout 120\nwait 2\ndump " +
                        (work / "first.txt").string() + "\n";
    // Flung upwards again and again: about 400 rows of thumbnails.
    for (int i = 0; i < 150; ++i) steps += "drag 960 900 960 200 steps 3\n";
    steps += "until text \"名刺2000\" timeout 30\nwait 2\ndump " + (work / "end.txt").string() + "\n";
    // The tools row takes its press after the fling: four favourites (cards 500, 1000, 1500, 2000,
    // newest first), then the second one's detail pages.
    steps += "tap @FilterButton\nuntil scene FilterSettingsPopup timeout 10\nwait 1\ntap \"お気に入り\"\ntap \"OK\"\n"
             "until text \"4 / 2000\" timeout 30\nwait 2\ntap \"名刺1000\"\n"
             "until scene ExchangeNameCardDetailScene timeout 30\nwait 2\n";
    // Three pages on (the last one again at the end), then four back (the first again at the start).
    for (int i = 0; i < 3; ++i) steps += "drag 1500 540 300 540 steps 10\nwait 2\n";
    for (int i = 0; i < 4; ++i) steps += "drag 300 540 1500 540 steps 10\nwait 2\n";
    const std::size_t from = server.RequestLog().size();
    Finished f = RunSteps(server, "album", steps);
    ASSERT_EQ(f.status, 0) << f.out << f.err;
    // Each sender's published designs are asked once per opening, when a page of theirs first
    // shows (a page shown again is answered from the first answer): the senders of the favourites
    // in album order from the tapped card, then the one before it, and of no other card.
    std::vector<std::string> asked;
    const auto log = server.RequestLog();
    for (std::size_t i = from; i < log.size(); ++i)
        if (log[i].find("/api/v1/design-gallery/users/") != std::string::npos) asked.push_back(log[i]);
    const auto senders = seeded.json()["senders"];
    std::vector<std::string> expected;
    for (int card : {1000, 1500, 2000, 500})
        expected.push_back("GET /api/v1/design-gallery/users/" + std::to_string(senders[card - 1].get<std::int64_t>()) +
                           "/exists 200");
    EXPECT_EQ(asked, expected);
    // Nodes of the grid's pooled views (copies of its element template) in a tree snapshot.
    auto views = [&](const char* dump) {
        const auto text = Engine::Io::ReadFileText(work / dump).value_or("");
        std::size_t count = 0;
        for (std::size_t at = text.find("ElementTemplate"); at != std::string::npos;
             at = text.find("ElementTemplate", at + 1))
            ++count;
        return count;
    };
    EXPECT_GT(views("first.txt"), 0u);
    EXPECT_EQ(views("end.txt"), views("first.txt")) << "the end of the album is shown by the same views";
}

// A card finished and printed from a script (the example finishing.txt) against a server: the
// registration and the uploads reach the server, the card's images stay on the device, and the
// print files land in --share-dir as real PNGs at 350 ppi; a new process keeps the chosen format.
TEST_F(ProgramTest, AFinishedCardIsPrintedFromAScript) {
    QuorTest::TestServer server;
    const std::string firstRun = "until text \"TOUCH TO START\" timeout 30\ntap \"TOUCH TO START\"\n"
                                 "until scene PrivacyAndTermsPopup timeout 30\n"
                                 "tap @TermsToggle\ntap @PrivacyToggle\ntap \"同意する\"\n"
                                 "until scene RukanLoginPopup timeout 30\ntap \"新規作成\"\n"
                                 "until scene PersonalInformationScene timeout 30\ntap \"すべて同意\"\n"
                                 "until scene HomeScene timeout 60\nwait 1\n";
    const std::string nextRun = "until text \"TOUCH TO START\" timeout 30\ntap \"TOUCH TO START\"\n"
                                "until scene HomeScene timeout 60\nwait 1\n";
    const fs::path shareDir = work / "shared";
    auto run = [&](const std::string& name, const std::string& steps) {
        EXPECT_TRUE(Engine::Io::AtomicWriteFile(work / (name + ".txt"), steps, {.sync = false}));
        return RunQuor(work.path(),
                       {"--headless", "--script", (work / (name + ".txt")).string(), "--data-dir",
                        (work / "data").string(), "--server", server.server().baseUrl(), "--server-ca",
                        server.server().certificates().caFile().string(), "--share-dir", shareDir.string()});
    };
    Finished first = run("first", firstRun);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    {
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET tutorial_finished=1, online_tutorial_finished=1").Run();
    }
    const auto example =
        Engine::Io::ReadFileText(fs::path(QUOR_SOURCE_DIR) / "apps" / "quor" / "examples" / "finishing.txt");
    ASSERT_TRUE(example);
    const std::size_t from = server.RequestLog().size();
    Finished f = run("finishing", *example);
    ASSERT_EQ(f.status, 0) << f.out << f.err;

    // The card: registered, both side-A images uploaded, the first card made the exchange card.
    std::vector<std::string> log;
    for (const auto& line : server.RequestLog()) log.push_back(line);
    log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(from));
    auto registered = std::find_if(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("PUT /api/v1/mycards/", 0) == 0 && line.ends_with(" 200");
    });
    ASSERT_NE(registered, log.end()) << ::testing::PrintToString(log);
    const std::string id = registered->substr(std::string("PUT /api/v1/mycards/").size(), 26);
    EXPECT_EQ(std::count_if(registered, log.end(),
                            [&](const std::string& line) {
                                return line.rfind("PUT /storage/cards/" + id + "/", 0) == 0 && line.ends_with(" 200");
                            }),
              2);
    EXPECT_NE(std::find(registered, log.end(), "POST /api/v1/users/me 200"), log.end());
    EXPECT_NE(std::find(registered, log.end(), "POST /api/v1/logging/card-output/print 200"), log.end());
    EXPECT_TRUE(fs::exists(work / "data" / "card" / "my" / "binary" / (id + "_sideA.card")));

    // The print format: the stored image as uploaded, a real PNG with one pHYs of 350 ppi.
    std::vector<fs::path> shared;
    for (const auto& entry : fs::directory_iterator(shareDir)) shared.push_back(entry.path());
    ASSERT_EQ(shared.size(), 1u) << "a one-sided card: the front only";
    EXPECT_TRUE(shared[0].filename().string().ends_with("_front.png")) << shared[0];
    const auto png = Engine::Io::ReadFileBytes(shared[0]);
    ASSERT_TRUE(png);
    EXPECT_EQ(png, Engine::Io::ReadFileBytes(server.dataDir() / "storage" / "cards" / id / "side_a" / "card"));
    EXPECT_EQ(Engine::Render::PngCodec::ChunkTypes(*png)[1], "pHYs");
    EXPECT_EQ(Engine::Render::PngCodec::ReadResolution(*png), (Engine::Render::PngResolution{13779, 13779, 1}));
    const auto image = Engine::Render::PngCodec::Decode(*png);
    EXPECT_EQ(image.width(), 1364);
    EXPECT_EQ(image.height(), 868);
    EXPECT_EQ(std::system(("pngcheck -v '" + shared[0].string() + "' > /dev/null 2>&1").c_str()), 0);
    std::vector<fs::path> printed;
    for (const auto& entry : fs::directory_iterator(work / "data" / "print")) printed.push_back(entry.path());
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(Engine::Io::ReadFileBytes(printed[0]), png) << "the share folder holds a copy";

    // The next process opens the print page in the format chosen last.
    f = run(
        "again",
        nextRun +
            "tap \"MY名刺\"\nuntil scene MyNameCardScene timeout 30\nwait 1\ntap @Grid/Content/ElementTemplate/Button\n"
            "until scene MyNameCardDetailScene timeout 20\nwait 1\ntap \"印刷\"\n"
            "until scene PrintDataOutputScene timeout 20\nwait 1\ntap \"出力先指定\"\n"
            "until text \"共有シートの代わりに\" timeout 20\ntap \"OK\"\nwait 0.5\n");
    ASSERT_EQ(f.status, 0) << f.out << f.err;
    shared.clear();
    for (const auto& entry : fs::directory_iterator(shareDir)) shared.push_back(entry.path());
    ASSERT_EQ(shared.size(), 2u) << "the second copy beside the first, nothing overwritten";
    for (const auto& file : shared) EXPECT_EQ(Engine::Io::ReadFileBytes(file), png) << file;
}

} // namespace
