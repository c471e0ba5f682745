#include "api/net/ErrorHandler.h"

#include <gtest/gtest.h>

#include "api/net/HttpClient.h"
#include "api/net/HttpExceptions.h"
#include "api/records/AccountRecords.h"
#include "core/OperationCanceledException.h"
#include "core/ProcessState.h"
#include "core/TextDefines.h"
#include "support/NetTestFixture.h"
#include "support/ScreensTestSupport.h"
#include "ui/PageScene.h"
#include "ui/ScreenTemplates.h"

namespace {

using namespace Quor::Net::Http;
using Quor::RegisterScreen;
using Quor::ScreenTemplates;
using Quor::ScreenType;

// Test pages standing in for the screens the mapping looks for.
template <const char* Name>
class NamedPage : public PageScene {
public:
    static constexpr std::string_view ClassName = Name;
    static void BuildTemplate(Engine::Node& root) {
        ScreenTemplates::PageLayout(root);
        root.AddComponent<NamedPage>();
    }
    void InitAsync(std::function<void()> onComplete) override {
        if (hold) {
            held = std::move(onComplete);
            return;
        }
        PageScene::InitAsync(std::move(onComplete));
    }
    static inline bool hold = false;
    static inline std::function<void()> held;
};
constexpr char TitleName[] = "TitleScene";
constexpr char EditorName[] = "CreateNameCardScene";
constexpr char OtherName[] = "OtherScene";
using TitlePage = NamedPage<TitleName>;
using EditorPage = NamedPage<EditorName>;
using OtherPage = NamedPage<OtherName>;

// What the user would see: every dialog the mapping opened, through the real message popups,
// and the notices of the start-up subsystem through the hooks the app links.
class ErrorHandlerTest : public QuorTest::NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        time->step(1.0 / 60.0);
        Quor::Core::ProcessState::ResetForTests();
        screens = std::make_unique<QuorTest::Screens>(runtime);
        RegisterScreen<TitlePage>();
        RegisterScreen<EditorPage>();
        RegisterScreen<OtherPage>();
        OtherPage::hold = false;
        auto& h = ErrorHandler::hooks();
        h.openBan = [this] { shown.push_back({"ban"}); };
        h.openMaintenance = [this](const std::string& m) { shown.push_back({"maintenance", "", m}); };
        h.findErrorMessage = [](std::int32_t code) -> std::optional<ErrorHandler::ErrorMessage> {
            if (code == 4040001) return ErrorHandler::ErrorMessage{code, "見つかりません", "名刺がありません。"};
            if (code == 4001305) return ErrorHandler::ErrorMessage{code, "申請上限", "上限です。"};
            return std::nullopt;
        };
        h.isInternetNotReachable = [this] { return offline; };
        h.retryTitle = [this] { ++retries; };
        h.titleScene = [] { return ScreenType::Of<TitlePage>(); };
        h.isDesignEditorScene = [](const ScreenType& page) { return page == ScreenType::Of<EditorPage>(); };
    }
    void TearDown() override {
        screens.reset();
        Quor::Core::ProcessState::ResetForTests();
        NetTestFixture::TearDown();
    }

    static std::exception_ptr Failed(int status, std::int32_t code = 0,
                                     std::optional<std::string> message = std::nullopt,
                                     std::optional<std::string> type = std::nullopt, bool withRecord = true) {
        std::shared_ptr<Quor::Model::Data::ErrorData> error;
        if (withRecord) {
            error = std::make_shared<Quor::Model::Data::ErrorData>();
            error->code = code;
            error->message = std::move(message);
            error->type = std::move(type);
        }
        return std::make_exception_ptr(ServiceFailedException(status, error));
    }
    void Handle(const std::string& path, std::exception_ptr error) {
        HttpRequestMessage request("GET", Uri("https://127.0.0.1" + path));
        ErrorHandler::HandleError(request, error);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.RunFrame();
    }
    // Runs frames until a dialog has started (or a short while passed) and notes it.
    MessagePopup* NextDialog() {
        for (int i = 0; i < 60 && !screens->Dialog(); ++i) runtime.RunFrame();
        MessagePopup* dialog = screens->Dialog();
        if (dialog) {
            auto d = QuorTest::Screens::Describe(*dialog);
            shown.push_back({d.buttons.size() == 2 ? "limit" : "general", d.title, d.message,
                             !d.buttons.empty() && d.buttons[0] == TextDefines::Common::retry(), d.closeable});
        }
        return dialog;
    }
    // Every dialog that opens from here on, each closed after it was noted.
    void CollectDialogs() {
        while (MessagePopup* dialog = NextDialog()) {
            dialog->Close();
            Frames(30);
        }
    }
    void ShowPage(const ScreenType& type) {
        screens->manager().JumpToScene(type);
        for (int i = 0; i < 60 && screens->manager().isChangingScene(); ++i) runtime.RunFrame();
    }

    struct Shown {
        std::string kind;
        std::string title;
        std::string message;
        bool canRetry = false;
        bool closeable = true;
        bool operator==(const Shown&) const = default;
    };
    std::unique_ptr<QuorTest::Screens> screens;
    std::vector<Shown> shown;
    bool offline = false;
    int retries = 0;
};

TEST_F(ErrorHandlerTest, EachFailureMapsToItsDialog) {
    const auto& title = TextDefines::Error::DefaultTitle();
    struct Case {
        const char* name;
        std::string path;
        std::exception_ptr error;
        std::vector<Shown> expected;
    } cases[] = {
        {"500 bare",
         "/api/v1/mycards",
         Failed(500, 0, std::nullopt, std::nullopt, false),
         {{"general", title, TextDefines::Error::InternalServerError(), false, true}}},
        {"404 bare",
         "/api/v1/mycards",
         Failed(404),
         {{"general", title, TextDefines::Error::UnknownError(), false, true}}},
        {"server message wins",
         "/api/v1/mycards",
         Failed(404, 4040001, "サーバーの文"),
         {{"general", title, "サーバーの文", false, true}}},
        {"master row",
         "/api/v1/mycards",
         Failed(404, 4040001, ""),
         {{"general", "見つかりません", "名刺がありません。", false, true}}},
        {"apply limit", "/api/v1/online-exchange", Failed(400, 4001305), {{"limit", "申請上限", "上限です。"}}},
        {"maintenance",
         "/api/v1/home",
         Failed(503, 5030001, "メンテ中", "Maintenance"),
         {{"maintenance", "", "メンテ中"}}},
        {"503 skip code", "/api/v1/home", Failed(503, 5030002), {}},
        {"503 bare",
         "/api/v1/home",
         Failed(503, 0, std::nullopt, std::nullopt, false),
         {{"general", title, TextDefines::Error::UnknownError(), false, true}}},
        {"403 connection", "/api/v1/connection", Failed(403, 4030001, "banned"), {{"ban"}}},
        {"403 elsewhere", "/api/v1/mycards", Failed(403, 0, "禁止"), {{"general", title, "禁止", false, true}}},
        {"409", "/api/v1/exchange/send", Failed(409, 4090001, "conflict"), {}},
        {"skipped url", "/api/v1/logging/card-output/png", Failed(500), {}},
        {"cancelled", "/api/v1/mycards", std::make_exception_ptr(Quor::OperationCanceledException()), {}},
        {"transport",
         "/api/v1/mycards",
         std::make_exception_ptr(WebException("refused")),
         {{"general", title, TextDefines::Error::UnknownError(), false, true}}},
    };
    for (auto& c : cases) {
        shown.clear();
        Handle(c.path, c.error);
        CollectDialogs();
        EXPECT_EQ(shown, c.expected) << c.name;
    }
}

TEST_F(ErrorHandlerTest, OneDialogPerMessageUntilItCloses) {
    Handle("/api/v1/a", Failed(500));
    Handle("/api/v1/b", Failed(500));
    MessagePopup* dialog = NextDialog();
    ASSERT_NE(dialog, nullptr);
    Frames(30);
    EXPECT_FALSE(screens->manager().hasWaitingMsgPopup()) << "the same message is not queued again";
    dialog->OnClickButton1();
    Frames(30);
    EXPECT_EQ(screens->Dialog(), nullptr);
    Handle("/api/v1/c", Failed(500));
    EXPECT_NE(NextDialog(), nullptr) << "once closed, the message may show again";
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(ErrorHandlerTest, NoInternetAndTitlePageChangeTheDialog) {
    ShowPage(ScreenType::Of<TitlePage>());
    offline = true;
    Handle("/api/v1/a", std::make_exception_ptr(RequestTimeoutException("https://127.0.0.1/api/v1/a")));
    MessagePopup* dialog = NextDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shown[0].message, TextDefines::Error::NetworkError());
    EXPECT_TRUE(shown[0].canRetry);
    EXPECT_FALSE(shown[0].closeable);
    dialog->OnClickButton1();
    EXPECT_EQ(retries, 1);
}

TEST_F(ErrorHandlerTest, LoggedInElsewhereRestrictsTheEditorAndQuitsElsewhere) {
    // On the card editor only a notice: the editor goes on without the server.
    ShowPage(ScreenType::Of<EditorPage>());
    ErrorHandler::HandleLoggedInWithOtherDevice();
    CollectDialogs();
    // Leaving the editor while the next page loads: the user may stay or quit.
    OtherPage::hold = true;
    screens->manager().ChangeScene<OtherPage>();
    Frames(5);
    ASSERT_TRUE(screens->manager().isChangingScene());
    ErrorHandler::HandleLoggedInWithOtherDevice();
    Frames(5);
    if (OtherPage::held) OtherPage::held();
    CollectDialogs();
    // Anywhere else the app quits.
    ShowPage(ScreenType::Of<TitlePage>());
    ErrorHandler::HandleLoggedInWithOtherDevice();
    CollectDialogs();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, ErrorHandler::FeatureRestrictionTitle());
    EXPECT_EQ(shown[1].message,
              "別端末で本アプリを起動したため、\n再度アプリを起動するまでは他の画面には遷移できません");
    EXPECT_EQ(shown[2].message, ErrorHandler::ForcedQuitMessage());
    EXPECT_FALSE(shown[2].closeable);
}

} // namespace
