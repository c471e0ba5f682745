/*
 * Builds response bodies in memory from a count alone, so the same count gives the same text and a
 * benchmark repeats the same work.
 */
#pragma once
// Bodies the server really sends, for benchmarks that read or serve them.

#include <nlohmann/json.hpp>

#include <string>

namespace Bench {

// A page of `count` received cards as GET "/api/v1/collections" answers it.
inline std::string ReceivedCardPage(int count) {
    // Made an array explicitly, so a count of 0 gives an empty list and not null.
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        // The 18-character prefix and an eight-digit number make a 26-character id; i = 7 ends in
        // 10000007. Odd cards have a null memo, so both forms occur from two cards on.
        list.push_back({
            {"id", "01ARZ3NDEKTSV4RRFF" + std::to_string(10000000 + i)},
            {"name", "名刺 " + std::to_string(i)},
            {"is_favorite", i % 3 == 0},
            {"profile",
             {{"producer_name", "プロデューサー" + std::to_string(i)},
              {"office_name", "765 Production"},
              {"idol_ids", {i % 50, (i + 7) % 50, (i + 13) % 50}},
              {"sns",
               {{{"type_id", 1}, {"account", "@user" + std::to_string(i)}},
                {{"type_id", 2}, {"account", "P-" + std::to_string(i)}}}},
              {"comment", "よろしくお願いします！"}}},
            {"exchange_at", "2024-06-01T12:34:56.789Z"},
            {"exchange_user_id", 4200000000LL + i},
            {"memo", i % 2 ? nlohmann::json(nullptr) : nlohmann::json("met at the live")},
            {"front_side", i % 2 ? "side_a" : "side_b"},
            {"has_both_sides", true},
            {"is_portrait", false},
            {"hash", "d41d8cd98f00b204e9800998ecf8427e"},
            {"is_system_user", false},
            {"sent_at", "2024-06-01T12:30:00Z"},
        });
    }
    return nlohmann::json{{"count", count}, {"list", list}, {"next", "cursor"}}.dump();
}

} // namespace Bench
