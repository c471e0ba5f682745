// The card views in the headless harness over real ".card" and ".canvas" files in a temp folder,
// downloads from an in-process quor-server: set-ups that overtake each other, views that go
// while they load, flips, slides and fades, and the preview they open.

#include "card/canvas/NameCardView.h"
#include "card/canvas/NameCardCanvasView.h"

#include <chrono>
#include <optional>
#include <thread>

#include "TempDir.h"
#include "card/records/NameCardBinaryData.h"
#include "card/records/NameCardSaveData.h"
#include "content/ContentScreens.h"
#include "core/ApplicationConfig.h"
#include "core/DataHandler.h"
#include "core/MonoUpdate.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesStore.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/testing/Harness.h"
#include "server/ServerTestSupport.h"
#include "src/card/records/RecordTestSupport.h"
#include "support/ServerLinks.h"
#include "ui/UiScreens.h"

namespace {

using namespace QuorTest;
using Quor::CanvasManager;
using Quor::NameCardCache;
using Quor::NameCardCanvasView;
using Quor::NameCardManager;
using Quor::NameCardView;
using Quor::Core::tools::DataHandler;
using Quor::Model::Data::NameCard::NameCardSaveData;
using CardKind = NameCardManager::SavePathType;
using CanvasKind = CanvasManager::SavePathType;
using Bytes = std::vector<std::uint8_t>;

std::string NewId() { return Engine::Io::Ulid::NewUlid().ToString(); }
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every image of a card has its own width, so that the shown sprite tells which it is.
struct CardImages {
    Bytes thumbA = PatternPng(50, 30, 1), fullA = PatternPng(90, 55, 2);
    Bytes thumbB = PatternPng(51, 30, 3), fullB = PatternPng(91, 55, 4);
};
// These repeat the widths in CardImages and must change with them. A test that passes its own
// images compares with a literal instead, as the 60 wide thumbnail does in the download tests.
constexpr int ThumbAWidth = 50, FullAWidth = 90, ThumbBWidth = 51, FullBWidth = 91;

// The ASSERT inside needs a function returning void, and on failure it leaves just this helper:
// the calling test is marked failed but runs on.
void WriteCardFile(const std::string& fileName, const std::string& folder, const Bytes& png, bool isCachePath) {
    Quor::Model::Data::NameCardBinaryData record;
    record.binary = png;
    record.size = static_cast<std::int64_t>(png.size());
    ASSERT_TRUE(isCachePath ? DataHandler::SaveCacheData(record, fileName, folder)
                            : DataHandler::saveData(record, fileName, folder));
}

// Writes two files for each side the card has, so four for a two-sided card and two for a
// one-sided one. The kind decides whether they go under the cache root or the persistent root.
void WriteCard(const std::string& id, CardKind kind, bool twoSided, const CardImages& images = {}) {
    const bool cache = NameCardManager::IsCachePath(kind);
    for (bool sideA : {true, false}) {
        if (!sideA && !twoSided) continue;
        // The thumbnail and the full image of a side share one file name. Only the folder, chosen
        // by the flag to GetFolderPath, tells them apart.
        WriteCardFile(NameCardManager::GetFileName(id, sideA), NameCardManager::GetFolderPath(kind, true),
                      sideA ? images.thumbA : images.thumbB, cache);
        WriteCardFile(NameCardManager::GetFileName(id, sideA), NameCardManager::GetFolderPath(kind, false),
                      sideA ? images.fullA : images.fullB, cache);
    }
}

class CardViewTest : public ::testing::Test {
protected:
    CardViewTest() {
        // An exception that the runtime catches outside the test body would not fail the test by
        // itself. It is kept here, and TearDown fails the test if there is one.
        h.runtime().SetUnhandledExceptionHandler([this](std::exception_ptr e) { unhandled.push_back(e); });
        Quor::Core::ProcessState::ResetForTests();
        Engine::Node::Create("SystemManager").AddComponent<Quor::Core::MonoUpdate>();
        // Must come before a test writes or reads a card, so that the files land in the temp
        // folder of this fixture.
        DataHandler::SetDataDir(dir.path());
        Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
        Quor::Ui::RegisterScreens();
        Quor::Content::RegisterScreens();
        Quor::Ui::CreateManagers();
        canvas = &h.CreateCanvas("Canvas");
    }
    // The body of a destructor runs before the members go, so the thread pool is idle before the
    // temp folder and the harness are taken down.
    ~CardViewTest() override {
        Engine::ThreadPool::Shared().WaitIdle();
        Quor::Core::ProcessState::ResetForTests();
    }
    void TearDown() override { EXPECT_TRUE(unhandled.empty()); }

    // Frames until done, giving the thread pool time; the bound only keeps a broken test from
    // hanging.
    bool RunUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // The condition is tested before the first frame, so one that already holds runs no frame
        // at all. On a timeout the result is false, which the callers turn into a failed ASSERT.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            h.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Frames until every read and write of the file layer has answered.
    void Settle() {
        // One round is not enough in general: an answer handed over in a frame may start further
        // work on the pool. Ten rounds of three frames leave room for such chains.
        for (int i = 0; i < 10; ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            h.RunFrames(3);
        }
    }
    // The view is built under the shared canvas and belongs to its node, so the reference is good
    // until that node is destroyed.
    template <class View>
    View& Make(const char* name = "View") {
        return View::BuildTemplate(Engine::Node::Create(name, canvas), {500, 302});
    }
    // Gives 0 in three cases: the view has no image, the image is disabled, or it has no sprite. A
    // width of 0 therefore reads as "no picture shown" in the tests.
    static int ShownWidth(const Quor::NameCardViewBase& view) {
        const Engine::Image* image = view.image();
        return image && image->enabled() && image->sprite() ? image->sprite()->texture->width() : 0;
    }
    // Dereferences _empty, so it is meant for views built by Make, not for a bare component
    // without icons.
    static bool EmptyIconShown(const Quor::NameCardViewBase& view) { return view._empty->node().activeSelf(); }

    // Declared before the harness and so destroyed after it: the folder is still there while the
    // harness and its nodes go.
    TempDir dir;
    Engine::Testing::Harness h;
    Engine::Node* canvas = nullptr;
    std::vector<std::exception_ptr> unhandled;
};

// Answers of one request, counted.
struct Answers {
    int calls = 0;
    // Empty until an answer comes, so that "not answered yet" differs from "answered false".
    std::optional<bool> found;
    // The callback holds a pointer to this object, so the object must stay in place for as long as
    // a request may still answer. One object may serve several requests, and calls then counts
    // them together.
    NameCardView::OnLoaded Callback() {
        return [this](bool ok) {
            ++calls;
            found = ok;
        };
    }
};

TEST_F(CardViewTest, AFlipLoadsTheOtherSidesThumbnailOrFullImage) {
    const std::string id = NewId();
    WriteCard(id, CardKind::MyCard, true);
    for (const bool isThumb : {true, false}) {
        SCOPED_TRACE(isThumb ? "thumbnail" : "full image");
        auto& view = Make<NameCardView>();
        Answers shown;
        // The three flags are, in order: the card has a back, side A is its front, and the
        // thumbnail is wanted instead of the full image.
        view.Setup(id, CardKind::MyCard, true, true, isThumb, shown.Callback());
        // No frame has run since Setup, so this also pins that a read from disk does not answer
        // inside the call.
        EXPECT_TRUE(EmptyIconShown(view)) << "until the read answers";
        EXPECT_FALSE(view._downloadIconObj->activeSelf()) << "the files are on disk: nothing downloads";
        ASSERT_TRUE(RunUntil([&] { return shown.calls > 0; }));
        EXPECT_EQ(shown.found, true);
        EXPECT_EQ(ShownWidth(view), isThumb ? ThumbAWidth : FullAWidth);
        EXPECT_FALSE(EmptyIconShown(view));
        EXPECT_FALSE(view._downloadIconObj->activeSelf());

        int flipped = 0;
        view.Swap(0, std::nullopt, [&] { ++flipped; });
        h.RunFrames(1);
        EXPECT_GT(std::abs(view.rectTransform().localEulerAngles().y), 1.0f) << "turning";
        // Waits for the callback and for the end of the animation, so the test does not depend on
        // which of them comes first.
        ASSERT_TRUE(RunUntil([&] { return flipped > 0 && !view.isAnimating(); }));
        EXPECT_EQ(flipped, 1);
        EXPECT_FALSE(view.isShowingFront());
        EXPECT_EQ(ShownWidth(view), isThumb ? ThumbBWidth : FullBWidth);
        const Engine::Vector3 turned = view.rectTransform().localEulerAngles();
        // The angle may come back as a hair under 360 instead of 0. Shifting by one degree keeps
        // both near the same value: 359.995 becomes 360.995, then 0.995 after fmod, within 0.01 of
        // 1. Without the shift it would be compared with 0 and fail.
        EXPECT_NEAR(std::fmod(turned.y + 1, 360.0f), 1, 0.01) << "back to where it started";

        // To the side shown: at once, without animating.
        flipped = 0;
        // This overload names the side wanted. The view already shows the back, so asking for
        // false has nothing to turn, and the callback runs before Swap returns.
        view.Swap(false, 0.5f, std::nullopt, [&] { ++flipped; });
        EXPECT_EQ(flipped, 1);
        EXPECT_FALSE(view.isAnimating());
    }
}

TEST_F(CardViewTest, AFlippedViewSetUpAgainUnbindsOnlyItsFirstEntry) {
    const std::string first = NewId(), second = NewId();
    WriteCard(first, CardKind::CollectionCard, true);
    WriteCard(second, CardKind::CollectionCard, false);
    auto& view = Make<NameCardView>();
    Answers shown;
    // Binds the thumbnail of side A in the cache. The flip below adds side B, so this one view
    // then holds two entries.
    view.Setup(first, CardKind::CollectionCard, true, true, true, shown.Callback());
    ASSERT_TRUE(RunUntil([&] { return shown.calls == 1; }));
    bool flipped = false;
    view.Swap(0, std::nullopt, [&] { flipped = true; });
    ASSERT_TRUE(RunUntil([&] { return flipped; }));

    // The second card has no back, so one thumbnail is all that this set-up brings into the cache.
    view.Setup(second, CardKind::CollectionCard, false, true, true, shown.Callback());
    ASSERT_TRUE(RunUntil([&] { return shown.calls == 2; }));
    // Sweeps out the entries that no view binds, which makes the remaining keys a list of what is
    // still bound.
    NameCardCache::RemoveUnuseAssets();
    const auto thumb = [](const std::string& id, bool sideA) {
        return NameCardCache::GetNameCardCacheKey(NameCardManager::GetFileName(id, sideA), true);
    };
    // Side A of the first card, bound by its set-up, is gone. Side B, bound by the flip, survives
    // the new set-up although the view now shows another card.
    EXPECT_EQ(NameCardCache::cardKeys(), (std::vector<std::string>{thumb(first, false), thumb(second, true)}));

    // Destroying the view must also release the side B entry that the second set-up left bound, or
    // the sweep below would keep it.
    Engine::Node::DestroyImmediate(view.node());
    NameCardCache::RemoveUnuseAssets();
    EXPECT_TRUE(NameCardCache::cardKeys().empty()) << "a destroyed view binds nothing";
}

TEST_F(CardViewTest, AViewWithoutIconsOrImageStillSetsUpAndFlips) {
    const std::string id = NewId();
    WriteCard(id, CardKind::MyCard, true);
    // The component is added directly, without BuildTemplate, so nothing has given it an image or
    // icons.
    auto& view = Engine::Node::Create("Bare", canvas).AddComponent<NameCardView>();
    Answers shown;
    view.Setup(id, CardKind::MyCard, true, true, false, shown.Callback());
    ASSERT_TRUE(RunUntil([&] { return shown.calls > 0; }));
    // The answer tells whether the card was found, not whether a picture could be put on screen:
    // it is true here while hasSprite stays false.
    EXPECT_EQ(shown.found, true);
    EXPECT_FALSE(view.hasSprite());
    bool flipped = false;
    view.Swap(0, std::nullopt, [&] { flipped = true; });
    ASSERT_TRUE(RunUntil([&] { return flipped; }));
    // There is no icon to switch on. The call just has to return without failing.
    view.ShowEmptyIcon(true);
}

TEST_F(CardViewTest, PreviewsOpenForOwnAndReceivedCardsOnTheSideShown) {
    // What one call of the preview hook was given. The callback is reduced to whether there was
    // one.
    struct Opened {
        bool isFront;
        Engine::RectTransform* rect;
        std::vector<NameCardView::PreviewItem> list;
        int index;
        bool withCallback;
    };
    std::vector<Opened> opened;
    NameCardView::hooks().openPreview = [&](bool isFront, Engine::Handle<Engine::RectTransform> rect,
                                            std::vector<NameCardView::PreviewItem> list, int index,
                                            NameCardView::OnPreviewChangedIndex onChanged) {
        opened.push_back({isFront, rect.get(), std::move(list), index, static_cast<bool>(onChanged)});
    };
    const std::string mine = NewId(), received = NewId(), temporary = NewId();
    WriteCard(mine, CardKind::MyCard, true);
    WriteCard(received, CardKind::CollectionCard, true);
    WriteCard(temporary, CardKind::TempCard, true);

    auto& view = Make<NameCardView>();
    Answers shown;
    // Side B is this card's front: shown first, it is the front.
    view.Setup(mine, CardKind::MyCard, true, false, true, shown.Callback());
    ASSERT_TRUE(RunUntil([&] { return shown.calls == 1; }));
    view.ShowPreview();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].isFront);
    EXPECT_EQ(opened[0].rect, view.nameCardRect());
    // The item describes the card, not the side on view: its last flag is false because side B is
    // the front of this card.
    EXPECT_EQ(opened[0].list, (std::vector<NameCardView::PreviewItem>{{mine, CardKind::MyCard, true, false}}));
    EXPECT_EQ(opened[0].index, 0);
    EXPECT_FALSE(opened[0].withCallback);

    bool flipped = false;
    view.Swap(0, std::nullopt, [&] { flipped = true; });
    ASSERT_TRUE(RunUntil([&] { return flipped; }));
    view.ShowPreview();
    ASSERT_EQ(opened.size(), 2u);
    // The flip changes the flag passed to the preview from true to false, as side A now faces the
    // user.
    EXPECT_FALSE(opened[1].isFront) << "side A of this card is its back";

    view.Setup(received, CardKind::CollectionCard, true, true, true, shown.Callback());
    ASSERT_TRUE(RunUntil([&] { return shown.calls == 2; }));
    view.ShowPreview();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_TRUE(opened[2].isFront);

    // A card seen during an online exchange: only the list form, which any kind may open.
    view.Setup(temporary, CardKind::TempCard, true, true, true, shown.Callback());
    ASSERT_TRUE(RunUntil([&] { return shown.calls == 3; }));
    EXPECT_EQ(ShownWidth(view), ThumbAWidth) << "read from the cache root";
    view.ShowPreview();
    // The count is still 3: for a card of this kind the form without arguments opens nothing.
    EXPECT_EQ(opened.size(), 3u);
    const std::vector<NameCardView::PreviewItem> list{{received, CardKind::CollectionCard, true, true},
                                                      {temporary, CardKind::TempCard, true, true}};
    // The side and the index are the caller's and are passed on as given: the preview gets false
    // although this view shows its front. Index 1 is the temporary card, which the short form
    // above refused.
    view.ShowPreview(list, 1, false, [](int) {});
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_FALSE(opened[3].isFront) << "the page shows the card's back";
    EXPECT_EQ(opened[3].list, list);
    EXPECT_EQ(opened[3].index, 1);
    EXPECT_TRUE(opened[3].withCallback);
}

TEST_F(CardViewTest, ACanvasViewShowsTheImagesInsideTheRecord) {
    // Side A has a thumbnail and a full image, side B neither.
    NameCardSaveData record("キャンバスA", PatternPng(90, 55, 1), {}, PatternPng(50, 30, 2), {}, nullptr);
    // The file on disk carries the extension, while the views below are given the bare name.
    ASSERT_TRUE(DataHandler::saveData(record, "localSave00000.canvas", "canvas/local/"));
    struct Case {
        const char* name;
        std::string fileName;
        bool isFront, isThumb;
        // Whether the record could be read, independent of the picture. Side B has no images, so
        // it answers true and still shows the empty icon with width 0.
        bool found;
        int width; // 0: the empty icon
    };
    const std::vector<Case> cases{
        {"side A thumbnail", "localSave00000", true, true, true, 50},
        {"side A full image", "localSave00000", true, false, true, 90},
        {"side B without thumbnail", "localSave00000", false, true, true, 0},
        {"no such canvas", "localSave00008", true, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& view = Make<NameCardCanvasView>();
        Answers shown;
        view.Setup(c.fileName, c.isFront, shown.Callback(), CanvasKind::LocalCanvas, c.isThumb);
        ASSERT_TRUE(RunUntil([&] { return shown.calls > 0; }));
        // The first answer has already come. The extra frames give a wrong second one the chance
        // to arrive before calls is compared with 1.
        Settle();
        EXPECT_EQ(shown.calls, 1);
        EXPECT_EQ(shown.found, c.found);
        EXPECT_EQ(ShownWidth(view), c.width);
        EXPECT_EQ(EmptyIconShown(view), c.width == 0);
        // The name is kept even when no such canvas exists, as the last case shows.
        EXPECT_EQ(view.nameCardFileName(), c.fileName);
    }
}

TEST_F(CardViewTest, AGalleryDesignIsShownByIdFromTheCacheRootWithItsDate) {
    const std::string id = NewId();
    NameCardSaveData viewed("viewed", {}, {}, PatternPng(50, 30, 2), PatternPng(51, 30, 3), nullptr);
    viewed.updatedDate = 638'100'000'000'000'000;
    ASSERT_TRUE(DataHandler::SaveCacheData(viewed, CanvasManager::GetFileName(id), "canvas/temp/"));
    // The same name under the persistent root is not the kind's file.
    NameCardSaveData stray("stray", {}, {}, {}, {}, nullptr);
    // Differs from the date of the real record, and the record has no images, so a read from the
    // wrong root would show up both in the width and in the date.
    stray.updatedDate = 5;
    ASSERT_TRUE(DataHandler::saveData(stray, CanvasManager::GetFileName(id), "canvas/temp/"));

    auto& view = Make<NameCardCanvasView>();
    Answers shown;
    // The false asks for the back, so the side B thumbnail of width 51 is expected and not the 50
    // of side A.
    view.SetupWithId(id, false, shown.Callback(), CanvasKind::TempCanvas, true);
    ASSERT_TRUE(RunUntil([&] { return shown.calls > 0; }));
    EXPECT_EQ(shown.found, true);
    EXPECT_EQ(ShownWidth(view), 51);
    EXPECT_FALSE(view._downloadIconObj->activeSelf());

    NameCardCache::Remove(id, "canvas/temp/"); // the date is read from the file
    std::optional<Quor::DateTime> date;
    view.RequestUpdateDate([&](Quor::DateTime d) { date = d; });
    ASSERT_TRUE(RunUntil([&] { return date.has_value(); }));
    EXPECT_EQ(date->ticks(), viewed.updatedDate);

    // An id that names no design: nothing to download, the empty icon and false.
    Answers failed;
    view.SetupWithId("not a design id", true, failed.Callback(), CanvasKind::TempCanvas, true);
    // Checked without running a frame: an id that cannot be a design is answered inside the call,
    // unlike a read from disk.
    EXPECT_EQ(failed.found, false);
    EXPECT_EQ(ShownWidth(view), 0);
    EXPECT_TRUE(EmptyIconShown(view));
    EXPECT_FALSE(view._downloadIconObj->activeSelf());
}

TEST_F(CardViewTest, SlidesAndFadesChangeTheContentHalfWayAndARunningOneEndsFirst) {
    for (const bool isLeftSlide : {true, false}) {
        SCOPED_TRACE(isLeftSlide ? "from the left" : "from the right");
        auto& view = Make<NameCardView>();
        // A start away from zero shows that the slide moves relative to where the view stands: the
        // entry points below are 100 - 30 and 100 + 30.
        view.rectTransform().localPosition({100, 20, 0});
        std::optional<float> enteredAt, alphaAtChange;
        int done = 0;
        // The first callback runs at the turning point, when the view has faded out and been moved
        // to the side it enters from. The second runs once it is back in place.
        view.SlideIn(
            isLeftSlide,
            [&] {
                enteredAt = view.rectTransform().localPosition().x;
                alphaAtChange = view.GetComponent<Engine::CanvasGroup>()->alpha();
            },
            [&] { ++done; });
        h.RunFrames(4);
        const float leaving = view.rectTransform().localPosition().x - 100;
        // The view goes out on the side opposite to the one it comes in from. For a slide from the
        // left, x first grows past 100, then restarts at 70 and returns to 100.
        EXPECT_GT(isLeftSlide ? leaving : -leaving, 1.0f) << "leaves to the " << (isLeftSlide ? "right" : "left");
        ASSERT_TRUE(RunUntil([&] { return done > 0; }));
        EXPECT_EQ(enteredAt, isLeftSlide ? 70.0f : 130.0f);
        EXPECT_EQ(alphaAtChange, 0.0f);
        EXPECT_EQ(view.rectTransform().localPosition().x, 100.0f);
        EXPECT_EQ(view.rectTransform().localPosition().y, 20.0f);
        EXPECT_EQ(view.GetComponent<Engine::CanvasGroup>()->alpha(), 1.0f);
        EXPECT_EQ(done, 1);
    }

    // A fade still running is brought to its end by a flip: its change and its end come at once.
    const std::string id = NewId();
    WriteCard(id, CardKind::MyCard, true);
    auto& view = Make<NameCardView>("Faded");
    Answers shown;
    view.Setup(id, CardKind::MyCard, true, true, true, shown.Callback());
    ASSERT_TRUE(RunUntil([&] { return shown.calls > 0; }));
    int changed = 0, faded = 0;
    view.FadeShow([&] { ++changed; }, [&] { ++faded; }, 0.2f, 0.2f, 0.1f);
    h.RunFrames(3);
    // Makes sure that the fade has really begun, since otherwise the flip below would have nothing
    // to bring to its end.
    EXPECT_LT(view.GetComponent<Engine::CanvasGroup>()->alpha(), 1.0f);
    bool flipped = false;
    view.Swap(0, std::nullopt, [&] { flipped = true; });
    // No frame has run since Swap, so both callbacks of the fade were called inside it, and the
    // alpha is back to 1 before the turn starts.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(faded, 1);
    EXPECT_EQ(view.GetComponent<Engine::CanvasGroup>()->alpha(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return flipped; }));
    EXPECT_EQ(ShownWidth(view), ThumbBWidth);

    // A flip still turning ends first too, so two flips in a row show the side it started on.
    flipped = false;
    // The view shows side B here. This flip heads for side A and the next one ends it at once, so
    // the front is shown for a moment. The second flip then turns back to side B. The empty
    // callback is allowed.
    view.Swap(0, std::nullopt, {});
    h.RunFrames(1);
    view.Swap(0, std::nullopt, [&] { flipped = true; });
    EXPECT_TRUE(view.isShowingFront()) << "the first flip has ended";
    ASSERT_TRUE(RunUntil([&] { return flipped && !view.isAnimating(); }));
    EXPECT_FALSE(view.isShowingFront());
    EXPECT_EQ(ShownWidth(view), ThumbBWidth);
}

// ---- downloads from the server

class CardViewDownloadTest : public CardViewTest {
protected:
    // Runs after the base constructor and after the server and the player exist, so the temp
    // folder and the preferences store are in place and the player has its device id and token.
    CardViewDownloadTest() {
        LinkAppTo(AddressOf(server), {.pins = Pins::Configured});
        Quor::ApplicationConfig::SetDeviceId(player.deviceId);
        Quor::ApplicationConfig::SetAccessToken(player.token);
        Quor::ApplicationConfig::SetFingerPrints(server.server().EncryptedFingerprints());
    }
    // An own card on the server, not yet on this device.
    std::string UploadedCard(const CardImages& images = {}) {
        return player.RegisterUploadedCard("card", {.thumbnailA = Text(images.thumbA),
                                                    .cardA = Text(images.fullA),
                                                    .thumbnailB = Text(images.thumbB),
                                                    .cardB = Text(images.fullB)});
    }
    // Looks at the files and not at a view, so a test can tell that a download has ended even when
    // its view was set up again or destroyed.
    bool Downloaded(const std::string& id) {
        return NameCardManager::EnoughFiles(id, CardKind::MyCard, true, NameCardManager::RequestType::THUMBNAIL);
    }

    // Declared before the player, which is built on it and so must go first. Both go before the
    // base destructor runs, so each test here waits for its download to finish or fail before it
    // ends.
    TestServer server{60};
    Player player{server, Quor::ApplicationConfig::GetSecretKey()};
};

TEST_F(CardViewDownloadTest, OnlyTheLatestSetUpIsShownAndAnswered) {
    const std::string downloading = UploadedCard();
    const std::string local = NewId();
    // Replaces the side A thumbnail alone; the other images keep their defaults. With 60 against
    // the 50 of the downloaded card, the width tells which set-up won.
    WriteCard(local, CardKind::MyCard, true, {.thumbA = PatternPng(60, 30, 9)});

    auto& view = Make<NameCardView>();
    Answers first, second;
    view.Setup(downloading, CardKind::MyCard, true, true, true, first.Callback());
    // The download icon is already on when Setup returns, before any frame.
    EXPECT_TRUE(view._downloadIconObj->activeSelf());
    EXPECT_TRUE(EmptyIconShown(view));
    view.Setup(local, CardKind::MyCard, true, true, true, second.Callback());
    // Waits for the overtaken download as well as for the second answer. Otherwise the test could
    // end before the late result had a chance to replace the picture.
    ASSERT_TRUE(RunUntil([&] { return second.calls > 0 && Downloaded(downloading); }));
    Settle();
    // A set-up that was overtaken is not answered at all, not even with false.
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(ShownWidth(view), 60);
    EXPECT_FALSE(view._downloadIconObj->activeSelf());

    // Set up with it again, the downloaded card shows.
    view.Setup(downloading, CardKind::MyCard, true, true, true, first.Callback());
    ASSERT_TRUE(RunUntil([&] { return first.calls > 0; }));
    EXPECT_EQ(first.found, true);
    EXPECT_EQ(ShownWidth(view), ThumbAWidth);
}

TEST_F(CardViewDownloadTest, AViewDestroyedWhileItLoadsIgnoresTheAnswer) {
    const std::string downloading = UploadedCard();
    const std::string local = NewId();
    WriteCard(local, CardKind::MyCard, true);
    auto& fetching = Make<NameCardView>("Fetching");
    auto& reading = Make<NameCardView>("Reading");
    auto& canvasReading = Make<NameCardCanvasView>("CanvasReading");
    NameCardSaveData record("キャンバスA", {}, {}, PatternPng(50, 30, 2), {}, nullptr);
    ASSERT_TRUE(DataHandler::saveData(record, "localSave00000.canvas", "canvas/local/"));
    // Shared by the three views, as none of them may answer: a single call from any one breaks the
    // expected 0.
    Answers answers;
    fetching.Setup(downloading, CardKind::MyCard, true, true, true, answers.Callback());
    reading.Setup(local, CardKind::MyCard, true, true, false, answers.Callback());
    canvasReading.Setup("localSave00000", true, answers.Callback(), CanvasKind::LocalCanvas, true);
    // Destroyed before any frame: every answer is still on its way (a frame may already finish a local read).
    Engine::Node::DestroyImmediate(fetching.node());
    Engine::Node::DestroyImmediate(reading.node());
    Engine::Node::DestroyImmediate(canvasReading.node());

    // The download goes on without its view, and its files still reach the disk.
    ASSERT_TRUE(RunUntil([&] { return Downloaded(downloading); }));
    Settle();
    EXPECT_EQ(answers.calls, 0);
}

TEST_F(CardViewDownloadTest, AFailedDownloadShowsTheEmptyIconAndAnswersFalse) {
    const std::string shown = NewId();
    WriteCard(shown, CardKind::MyCard, true);
    auto& view = Make<NameCardView>();
    Answers first;
    view.Setup(shown, CardKind::MyCard, true, true, true, first.Callback());
    ASSERT_TRUE(RunUntil([&] { return first.calls > 0; }));
    // Fixes the starting point: without a picture shown here, the width of 0 after the failed
    // download would prove nothing.
    ASSERT_EQ(ShownWidth(view), ThumbAWidth);

    Answers missing;
    view.Setup(NewId(), CardKind::MyCard, true, true, true, missing.Callback()); // on no server
    ASSERT_TRUE(RunUntil([&] { return missing.calls > 0; }));
    Settle();
    EXPECT_EQ(missing.found, false);
    // The failure is reported once, and no further answer follows in the frames run by Settle.
    EXPECT_EQ(missing.calls, 1);
    EXPECT_EQ(ShownWidth(view), 0) << "the card shown before is gone";
    EXPECT_TRUE(EmptyIconShown(view));
    EXPECT_FALSE(view._downloadIconObj->activeSelf());
}

} // namespace
