// A mission's end as the mission screens read it: on the Japan clock, and never an expiry for an
// end that is missing or does not read as a date and time.

#include <gtest/gtest.h>

#include "api/records/MissionRecords.h"
#include "core/QuorDateTime.h"
#include "social/MissionElementController.h"

#include <optional>
#include <string>

namespace {

using Quor::DateTime;
using Quor::QuorDateTime;
using Quor::Model::Data::MissionListData;

class MissionElementControllerTest : public ::testing::Test {
protected:
    MissionElementControllerTest() {
        QuorDateTime::SetDeviceClock([] { return DateTime(2030, 1, 2, 3, 0, 0, 0, Quor::DateTimeKind::Utc); });
    }
    ~MissionElementControllerTest() override { QuorDateTime::ResetForTests(); }
};

TEST_F(MissionElementControllerTest, EndsAreReadOnTheJapanClockAndUnreadableOnesNeverExpire) {
    // Now: 2030-01-02 03:00 UTC, 12:00 in Japan.
    struct Case {
        std::string json; // the "end_at" member as sent
        std::optional<DateTime> japan;
        bool expired;
    };
    const Case cases[] = {
        {"null", std::nullopt, false},
        {"\"\"", std::nullopt, false},
        {"\"soon\"", std::nullopt, false},
        {"\"2030-01-02T02:59:00Z\"", DateTime(2030, 1, 2, 11, 59), true},
        {"\"2030-01-02T03:01:00Z\"", DateTime(2030, 1, 2, 12, 1), false},
        {"\"2030-01-02T12:30:00+09:00\"", DateTime(2030, 1, 2, 12, 30), false},
        {"\"2030-01-02T11:30:00\"", DateTime(2030, 1, 2, 11, 30), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto list = MissionListData::FromJson(R"({"count": 1, "list": [{"id": 3, "end_at": )" + c.json + "}]}");
        ASSERT_TRUE(list && list->list && list->list->size() == 1) << "one bad end costs not the whole list";
        MissionElementController row((*list->list)[0], false, nullptr);
        auto end = MissionElementController::EndAtInJapan(*row.data);
        ASSERT_EQ(end.has_value(), c.japan.has_value());
        if (end) {
            EXPECT_EQ(end->ticks(), c.japan->ticks());
        }
        EXPECT_EQ(row.IsExpired(), c.expired);
    }
}

} // namespace
