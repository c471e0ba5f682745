// Local image files as textures: the header checks that keep oversized pictures out before any
// pixel is decoded, and a load through the thread pool answered on the main thread.
#include "engine/device/LocalTextureRequest.h"

#include "TempDir.h"
#include "engine/io/Files.h"
#include "engine/render/JpegCodec.h"
#include "engine/render/PngCodec.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Engine::Device::LocalTextureRequest;
using Bytes = std::vector<std::uint8_t>;

// A PNG that is only its signature and a header stating w x h.
Bytes PngHeader(std::uint32_t w, std::uint32_t h) {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the high byte first: 16385 is pushed as 0, 0, 64, 1.
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
    // No pixel data follows, so huge sizes can be stated in a tiny file, and a full decode finds
    // no picture to read.
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

TEST(LocalTextureRequestTest, HeadersAboveTheLimitsAreRefusedUnread) {
    QuorTest::TempDir dir;
    const Bytes jpeg = Engine::Render::JpegCodec::Encode(Engine::Render::Image(640, 480, {10, 20, 30, 255}));
    struct Case {
        const char* name;
        Bytes bytes;
        bool accepted;
    };
    // Both limits are inclusive. 16384 x 4096 is 67108864 pixels, exactly 64 * 1024 * 1024, and
    // one more row adds 16384 and is refused. 16385 x 10 is far below the pixel limit, so its
    // width alone refuses it.
    const Case cases[] = {
        {"a real JPEG", jpeg, true},
        {"16384 x 4096, just 64 Mpx", PngHeader(16384, 4096), true},
        {"wider than 16384", PngHeader(16385, 10), false},
        {"more than 64 Mpx", PngHeader(16384, 4097), false},
        {"no image", Bytes{'t', 'e', 'x', 't'}, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new name for each case keeps a check from reading the file of an earlier one.
        const auto file = dir.path() / ("f" + std::to_string(i++));
        ASSERT_TRUE(Engine::Io::AtomicWriteFile(file, c.bytes));
        EXPECT_EQ(LocalTextureRequest::Acceptable(file), c.accepted);
    }
    const auto size = LocalTextureRequest::ReadSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 640);
    EXPECT_EQ(size->height, 480);
}

TEST(LocalTextureRequestTest, ALoadAnswersOnTheMainThreadAndAnErrorForABrokenFile) {
    QuorTest::TempDir dir;
    // Answers are handed out by RunPending on the thread marked here.
    Engine::MainThread::MarkCurrentThreadAsMain();
    Engine::Render::Image image(3, 2, {255, 0, 0, 255});
    // One blue pixel in a red image shows which way up the rows arrive.
    image.SetPixel(0, 0, {0, 0, 255, 255}); // the top-left pixel
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(dir.path() / "a.png", Engine::Render::PngCodec::Encode(image)));
    // The stated size is well within the limits, so the error expected below comes from the absent
    // pixels, not from the size.
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(dir.path() / "b.png", PngHeader(3, 2)));
    auto good = LocalTextureRequest::Get("file://" + (dir.path() / "a.png").string());
    auto bad = LocalTextureRequest::Get("file://" + (dir.path() / "b.png").string());
    auto other = LocalTextureRequest::Get("https://example.com/a.png");
    // Once the pool is idle the background work is over, so a request that is still not done can
    // only be waiting for the main thread's queue.
    Engine::ThreadPool::Shared().WaitIdle();
    EXPECT_FALSE(good->isDone()) << "answered on the main thread only";
    Engine::MainThread::RunPending();
    ASSERT_TRUE(good->isDone() && bad->isDone() && other->isDone());
    ASSERT_TRUE(good->error().empty()) << good->error();
    ASSERT_EQ(good->texture()->width(), 3);
    // Blue was set in row 0 counted from the top; the texture counts from the bottom, so in a
    // picture 2 rows high it is found at y = 1.
    EXPECT_EQ(good->texture()->GetPixel(0, 1).b, 1.0f) << "rows from the bottom";
    EXPECT_FALSE(bad->error().empty());
    EXPECT_EQ(bad->texture(), nullptr);
    // Only the scheme sets this request apart in kind: a web address completes too, but with an
    // error.
    EXPECT_FALSE(other->error().empty());
}

} // namespace
