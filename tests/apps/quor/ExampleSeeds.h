#pragma once
// What the example scripts expect of the server beyond a first launch: the device's user, its
// tutorials marked finished (as for a returning user) and the missions missions.txt shows.
#include "server/ServerTestSupport.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace QuorTest {

// The user of the (only) registered device; 0 when none is.
inline std::int64_t DeviceUserId(TestServer& server) {
    auto& db = server.server().database();
    auto lock = db.Lock();
    auto row = db.Prepare("SELECT user_id FROM devices");
    return row.Step() ? row.Int(0) : 0;
}

inline void MarkTutorials(TestServer& server, bool tutorialFinished, bool onlineFinished) {
    auto& db = server.server().database();
    auto lock = db.Lock();
    db.Prepare("UPDATE users SET tutorial_finished=?1, online_tutorial_finished=?2")
        .Bind(1, tutorialFinished ? 1 : 0)
        .Bind(2, onlineFinished ? 1 : 0)
        .Run();
}

// For POST /admin/missions: one cleared with a reward, one with an end and a banner.
inline nlohmann::json ExampleMissions() {
    return nlohmann::json::array({{{"id", 1},
                                   {"condition_text", "名刺を作ろう"},
                                   {"reward_text", "限定フレーム"},
                                   {"reward_ids", {301}},
                                   {"cleared", true},
                                   {"thumbnail", true}},
                                  {{"id", 2},
                                   {"condition_text", "交換しよう"},
                                   {"reward_text", "背景"},
                                   {"end_at", "2099-12-31T23:59:59+09:00"},
                                   {"banner", true}}});
}

} // namespace QuorTest
