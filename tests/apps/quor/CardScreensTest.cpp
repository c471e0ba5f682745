// The card albums and the exchange screens as quor runs them against an in-process quor-server,
// driven by the example scripts albums.txt and exchange.txt: what the user sees is read back from
// the scripts' screenshots (the partner's icon, the tip picture, the QR code a partner's phone
// reads) and from the screen's tree where a place matters (the own card clear of its buttons).
#include "AppProcess.h"
#include "QuorProcess.h"
#include "TempDir.h"
#include "apps/quor/HeadlessFrames.h"
#include "core/QrCodeHelper.h"
#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/testing/Script.h"
#include "engine/testing/ScriptRunner.h"
#include "server/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Engine::Testing::Script;
using Engine::Testing::ScriptRunner;
namespace fs = std::filesystem;

// What a picture shows at a point (top-left origin, as the screenshot files store it).
Engine::Render::Rgba8 PixelOf(const fs::path& png, int x, int y) {
    const auto bytes = Engine::Io::ReadFileBytes(png);
    EXPECT_TRUE(bytes) << png;
    if (!bytes) return {};
    return Engine::Render::PngCodec::Decode(*bytes).GetPixel(x, y);
}

// zbarimg's reading of a picture, or nothing when it reads none; skipped where zbarimg is missing.
std::optional<std::string> Zbar(const fs::path& png, const std::string& options = {}) {
    const std::string command = "zbarimg -q --raw " + options + " '" + png.string() + "' 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (::pclose(pipe) != 0 || out.empty()) return std::nullopt;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}
bool HasZbar() { return std::system("command -v zbarimg > /dev/null 2>&1") == 0; }

class CardScreensTest : public ::testing::Test {
protected:
    CardScreensTest() { Engine::Render::InstallSceneRendering(); }
    ~CardScreensTest() override {
        frames.reset();
        app.Close();
    }

    void Launch() {
        frames.reset();
        app.Launch(data.path(), server.server().baseUrl(), server.server().certificates().caFile());
        frames = std::make_unique<Quor::Program::HeadlessFrames>(app.harness());
        ASSERT_TRUE(Run(Script::Parse("until scene TitleScene timeout 30", "steps")));
    }
    bool Run(const Script& script) {
        ScriptRunner runner(*frames, {.outputDir = data.path()});
        if (runner.Run(script)) return true;
        ADD_FAILURE() << ScriptRunner::Report(script, *runner.failure());
        return false;
    }
    bool RunExample(const char* name) {
        return Run(Script::Load(fs::path(QUOR_SOURCE_DIR) / "apps/quor/examples" / name));
    }

    // A user past both tutorials, on the next launch; its id.
    std::int64_t FinishedUser() {
        Launch();
        EXPECT_TRUE(Run(Script::Parse(QuorTest::FirstLaunchSteps, "first")));
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET tutorial_finished=1, online_tutorial_finished=1").Run();
        auto row = db.Prepare("SELECT user_id FROM devices");
        return row.Step() ? row.Int(0) : 0;
    }
    std::string SeedOwnCard(std::int64_t user) {
        auto seeded = server.Admin("/admin/seed-cards", {{"user_id", user}, {"own", 1}, {"received", 0}});
        EXPECT_EQ(seeded.status, 200) << seeded.body;
        return seeded.json()["own"][0].get<std::string>();
    }
    // Another producer whose card is open to the online search, with the given user icon.
    struct Peer {
        std::unique_ptr<QuorTest::Player> player;
        std::string card;
    };
    Peer Publisher(std::int32_t iconId) {
        Peer peer{std::make_unique<QuorTest::Player>(server), {}};
        peer.card = SeedOwnCard(peer.player->userId);
        auto set = peer.player->Call(
            "POST", "/api/v1/users/me",
            nlohmann::json{{"exchange_card_id", peer.card}, {"public_online_exchange", true}, {"icon_id", iconId}});
        EXPECT_EQ(set.status, 200) << set.body;
        return peer;
    }
    QuorTest::TestServer server{[](Quor::Server::ServerOptions& options) { options.seedContent = true; }};
    QuorTest::TempDir data;
    QuorTest::AppProcess app;
    std::unique_ptr<Quor::Program::HeadlessFrames> frames;
};

TEST_F(CardScreensTest, TheAlbumsAndDetailPagesRunFromTheExampleScript) {
    const std::int64_t user = FinishedUser();
    ASSERT_NE(user, 0);
    auto seeded =
        server.Admin("/admin/seed-cards", {{"user_id", user}, {"own", 30}, {"received", 30}, {"favorites", 5}});
    ASSERT_EQ(seeded.status, 200) << seeded.body;
    Launch();
    ASSERT_TRUE(RunExample("albums.txt"));
    for (const char* shot : {"my-album.png", "my-detail.png", "card-id.png", "received-album.png",
                             "received-detail.png", "received-profile.png"})
        EXPECT_TRUE(fs::exists(data.path() / shot)) << shot;
}

TEST_F(CardScreensTest, TheExchangeScreensShowTheirPicturesFromTheExampleScript) {
    const std::int64_t user = FinishedUser();
    ASSERT_NE(user, 0);
    const std::string own = SeedOwnCard(user);
    {
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET exchange_card_id=?1, public_online_exchange=1 WHERE id=?2")
            .Bind(1, own)
            .Bind(2, user)
            .Run();
    }
    // A newer own card beside the exchange card, for the chooser's change confirmation.
    SeedOwnCard(user);
    Peer applicant = Publisher(2);
    Peer other = Publisher(3);
    auto sent = applicant.player->Call("POST", "/api/v1/online-exchange/send",
                                       nlohmann::json{{"select_user_id", user},
                                                      {"select_card_id", own},
                                                      {"exchange_card_id", applicant.card},
                                                      {"front_side", "side_a"},
                                                      {"message", "はじめまして！"}},
                                       QuorTest::NewOperationId());
    ASSERT_EQ(sent.status, 200) << sent.body;
    Launch();
    ASSERT_TRUE(RunExample("exchange.txt"));
    const fs::path dir = data.path();

    // The partner's icon is the portrait its id names (a round frame on the page), not a square:
    // the corner of its box shows the page, the middle the picture.
    const auto page = PixelOf(dir / "online-exchange.png", 60, 1000);
    const auto iconCorner = PixelOf(dir / "online-exchange.png", 293, 153);
    const auto iconMiddle = PixelOf(dir / "online-exchange.png", 340, 240);
    EXPECT_EQ(iconCorner, page) << "no square behind the round icon";
    EXPECT_NE(iconMiddle, page);
    EXPECT_NE(iconMiddle, (Engine::Render::Rgba8{255, 255, 255, 255}));
    // The reveal shows the sender's icon on its white panel.
    EXPECT_NE(PixelOf(dir / "reveal.png", 240, 640), (Engine::Render::Rgba8{255, 255, 255, 255}));

    // The tip's picture fills its place on the popup.
    const auto tip = PixelOf(dir / "online-tip.png", 960, 420);
    EXPECT_FALSE(tip.r > 240 && tip.g > 240 && tip.b > 240) << "the tip picture is drawn";

    // The QR page's code (white on the page's dark frame) reads with the app's own reader and,
    // inverted as any light-on-dark code, with zbarimg.
    // With no title the header draws no bar: its home button carries the bar's dark colour itself,
    // as its back button does, so its white label reads on the light page.
    for (const auto& [x, y] : {std::pair{140, 30}, std::pair{1600, 30}}) {
        const auto face = PixelOf(dir / "qr-page.png", x, y);
        EXPECT_LT(face.r + face.g + face.b, 300) << "a dark button face at " << x << ", " << y;
    }
    const auto qr = Engine::Render::PngCodec::Decode(*Engine::Io::ReadFileBytes(dir / "qr-page.png"));
    const auto upsideDown = qr.FlippedY();
    EXPECT_EQ(Quor::Core::QrCodeHelper::Decode(upsideDown.bytes(), qr.width(), qr.height()), std::to_string(user));
    if (HasZbar()) {
        EXPECT_EQ(Zbar(dir / "qr-page.png", "-Stest-inverted"), std::to_string(user));
    }
}

// Built-in pictures come from the app's own assets folder, wherever quor is started from: a
// process started in a folder without one, with no source folder in its environment, shows the
// online search's tip picture.
TEST_F(CardScreensTest, TheTipPictureShowsWhereverQuorStarts) {
    const std::int64_t user = FinishedUser();
    ASSERT_NE(user, 0);
    app.Close();
    const fs::path shot = data.path() / "tip.png";
    const std::string steps = "until text \"TOUCH TO START\" timeout 30\ntap \"TOUCH TO START\"\n"
                              "until scene HomeScene timeout 60\nwait 1\ntap \"交換する\"\n"
                              "until scene CardExchangeMethodSelectionPopup timeout 10\nwait 1\ntap @OnlineButton\n"
                              "until scene OnlineExchangeApplyCautionPopup timeout 30\nwait 1\nscreenshot " +
                              shot.string() + "\n";
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(data.path() / "tip.txt", steps, {.sync = false}));
    const QuorTest::Finished run = QuorTest::RunQuor(
        data.path(),
        {"--headless", "--script", (data.path() / "tip.txt").string(), "--data-dir", data.path().string(), "--server",
         server.server().baseUrl(), "--server-ca", server.server().certificates().caFile().string()},
        {"QUOR_SOURCE_DIR="});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const auto tip = PixelOf(shot, 960, 420);
    EXPECT_FALSE(tip.r > 240 && tip.g > 240 && tip.b > 240) << "the tip picture is drawn";
}

} // namespace
