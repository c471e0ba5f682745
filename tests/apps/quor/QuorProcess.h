#pragma once
// One quor executable run as a child process, the way a user and CI run it: its output in files,
// a home of its own (nothing lands in the real XDG folders) and a bound on how long it may run.

#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace QuorTest {

namespace fs = std::filesystem;

struct Finished {
    int status = -1; // exit status; -1 when it had to be killed
    std::string out, err;
};

// One quor process with its output in files and a home of its own (nothing lands in the real
// XDG folders).
class QuorProcess {
public:
    // `launcher`: a program and its arguments that run quor (a namespace of its own, for one).
    QuorProcess(const fs::path& work, std::vector<std::string> args, std::vector<std::string> env = {},
                std::vector<std::string> launcher = {})
        : _out(work / ("out-" + std::to_string(++_count))), _err(work / ("err-" + std::to_string(_count))) {
        args.insert(args.begin(), QUOR_EXECUTABLE);
        args.insert(args.begin(), launcher.begin(), launcher.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        env.insert(
            env.begin(),
            {"HOME=" + (work / "home").string(), "XDG_DATA_HOME=" + (work / "home" / "data").string(),
             "XDG_CACHE_HOME=" + (work / "home" / "cache").string(),
             "LSAN_OPTIONS=suppressions=" + std::string(QUOR_SOURCE_DIR) + "/tests/lsan.supp:print_suppressions=0"});
        // The test's own environment, with the given variables in place of its ones.
        auto name = [](const std::string& e) { return e.substr(0, e.find('=')); };
        for (char** e = environ; *e; ++e)
            if (std::none_of(env.begin(), env.end(), [&](const std::string& o) { return name(o) == name(*e); }))
                _env.emplace_back(*e);
        for (auto& e : env) _env.push_back(e);
        std::vector<char*> envp;
        for (auto& e : _env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, _out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, _err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_EQ(posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~QuorProcess() {
        if (_pid > 0) Wait(std::chrono::seconds(1));
    }

    pid_t pid() const { return _pid; }
    std::string err() const { return Engine::Io::ReadFileText(_err).value_or(""); }

    Finished Wait(std::chrono::seconds limit = std::chrono::seconds(240)) {
        Finished f;
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(_pid, SIGKILL);
                ::waitpid(_pid, &status, 0);
                status = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        _pid = -1;
        f.status = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        f.out = Engine::Io::ReadFileText(_out).value_or("");
        f.err = err();
        return f;
    }

private:
    static inline int _count = 0;
    fs::path _out, _err;
    std::vector<std::string> _env;
    pid_t _pid = -1;
};

inline Finished RunQuor(const fs::path& work, std::vector<std::string> args, std::vector<std::string> env = {},
                        std::vector<std::string> launcher = {}) {
    return QuorProcess(work, std::move(args), std::move(env), std::move(launcher)).Wait();
}

// A new user to the home page, then a returning one.
inline const std::string FirstLaunchSteps = "until text \"TOUCH TO START\" timeout 30\ntap \"TOUCH TO START\"\n"
                                            "until scene PrivacyAndTermsPopup timeout 30\n"
                                            "tap @TermsToggle\ntap @PrivacyToggle\ntap \"同意する\"\n"
                                            "until scene RukanLoginPopup timeout 30\ntap \"新規作成\"\n"
                                            "until scene PersonalInformationScene timeout 30\ntap \"すべて同意\"\n"
                                            "until text \"不足データのダウンロード\" timeout 120\ntap \"開始\"\n"
                                            "until scene HomeScene timeout 120\nwait 1\n";
inline const std::string NextLaunchSteps = "until text \"TOUCH TO START\" timeout 30\ntap \"TOUCH TO START\"\n"
                                           "until scene HomeScene timeout 120\nwait 1\n";

} // namespace QuorTest
