#include "core/ClipboardHelper.h"

#include <gtest/gtest.h>

TEST(ClipboardHelperTest, CopyThenPasteThroughTheInstalledClipboard) {
    Quor::ClipboardHelper::Copy("名刺ID 01ARZ3NDEKTSV4RRFFQ69G5FAV");
    EXPECT_EQ(Quor::ClipboardHelper::Paste(), "名刺ID 01ARZ3NDEKTSV4RRFFQ69G5FAV");

    std::string device;
    Quor::ClipboardHelper::SetBackend({[&](const std::string& t) { device = t; }, [&] { return device + "!"; }});
    Quor::ClipboardHelper::Copy("x");
    EXPECT_EQ(device, "x");
    EXPECT_EQ(Quor::ClipboardHelper::Paste(), "x!");
    Quor::ClipboardHelper::SetBackend({});
}
