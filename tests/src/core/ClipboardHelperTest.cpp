/*
 * Sends text through the static clipboard helper, first with whatever clipboard is in place and
 * then with one installed by the test.
 */
#include "core/ClipboardHelper.h"
#include "engine/device/Clipboard.h"

#include <gtest/gtest.h>

TEST(ClipboardHelperTest, CopyThenPasteThroughTheInstalledClipboard) {
    Quor::ClipboardHelper::Copy("名刺ID 01ARZ3NDEKTSV4RRFFQ69G5FAV");
    EXPECT_EQ(Quor::ClipboardHelper::Paste(), "名刺ID 01ARZ3NDEKTSV4RRFFQ69G5FAV");

    // A platform's clipboard, once installed, is the one both calls use.
    struct Device final : Engine::Device::Clipboard {
        std::string text;
        void SetText(const std::string& t) override { text = t; }
        // The added mark proves that Paste asks the device: "x" is stored, and "x!" comes back.
        std::string GetText() override { return text + "!"; }
    };
    auto device = std::make_shared<Device>();
    Engine::Device::Clipboard::Install(device);
    Quor::ClipboardHelper::Copy("x");
    EXPECT_EQ(device->text, "x");
    EXPECT_EQ(Quor::ClipboardHelper::Paste(), "x!");
    // The installed clipboard is shared state, so it is taken out again before later tests run.
    Engine::Device::Clipboard::Install(nullptr);
}
