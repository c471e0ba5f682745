#include "api/net/ErrorHandler.h"

#include <gtest/gtest.h>

#include "api/net/HttpClient.h"
#include "api/net/HttpExceptions.h"
#include "api/records/AccountRecords.h"
#include "core/OperationCanceledException.h"
#include "core/TextDefines.h"
#include "support/NetTestFixture.h"

namespace {

using namespace Quor::Net::Http;

// What the user would see: every dialog and notice the mapping asked for.
class ErrorHandlerTest : public QuorTest::NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        ErrorHandler::ResetForTests();
        auto& h = ErrorHandler::hooks();
        h.openGeneralAlertErrorPopup = [this](const std::string& title, const std::string& message, bool canRetry,
                                              bool closeable, std::function<void()> onClick,
                                              std::function<void()> onClose) {
            shown.push_back({"general", title, message, canRetry, closeable});
            clicks.push_back(std::move(onClick));
            closes.push_back(std::move(onClose));
        };
        h.openOnlineApplyLimitPopup = [this](const std::string& t, const std::string& m) {
            shown.push_back({"limit", t, m});
        };
        h.openBan = [this] { shown.push_back({"ban"}); };
        h.openMaintenance = [this](const std::string& m) { shown.push_back({"maintenance", "", m}); };
        h.findErrorMessage = [](std::int32_t code) -> std::optional<ErrorHandler::ErrorMessage> {
            if (code == 4040001) return ErrorHandler::ErrorMessage{code, "見つかりません", "名刺がありません。"};
            if (code == 4001305) return ErrorHandler::ErrorMessage{code, "申請上限", "上限です。"};
            return std::nullopt;
        };
    }
    void TearDown() override {
        ErrorHandler::ResetForTests();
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

    struct Shown {
        std::string kind;
        std::string title;
        std::string message;
        bool canRetry = false;
        bool closeable = true;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
    std::vector<std::function<void()>> clicks;
    std::vector<std::function<void()>> closes;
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
        ErrorHandler::ResetForTests();
        SetUp();
        Handle(c.path, c.error);
        EXPECT_EQ(shown, c.expected) << c.name;
    }
}

TEST_F(ErrorHandlerTest, OneDialogPerMessageUntilItCloses) {
    Handle("/api/v1/a", Failed(500));
    Handle("/api/v1/b", Failed(500));
    ASSERT_EQ(shown.size(), 1u);
    closes[0]();
    Handle("/api/v1/c", Failed(500));
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(ErrorHandlerTest, NoInternetAndTitlePageChangeTheDialog) {
    int retries = 0;
    ErrorHandler::hooks().isInternetReachable = [] { return false; };
    ErrorHandler::hooks().isTitleScene = [] { return true; };
    ErrorHandler::hooks().retryTitle = [&] { ++retries; };
    Handle("/api/v1/a", std::make_exception_ptr(RequestTimeoutException("https://127.0.0.1/api/v1/a")));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, TextDefines::Error::NetworkError());
    EXPECT_TRUE(shown[0].canRetry);
    EXPECT_FALSE(shown[0].closeable);
    clicks[0]();
    EXPECT_EQ(retries, 1);
}

TEST_F(ErrorHandlerTest, LoggedInElsewhereRestrictsTheEditorAndQuitsElsewhere) {
    std::vector<std::string> seen;
    auto& h = ErrorHandler::hooks();
    h.openOK = [&](const std::string& t, const std::string&) { seen.push_back("ok:" + t); };
    h.openApplicationQuit = [&](const std::string& m, bool closeable) {
        seen.push_back(std::string("quit:") + (closeable ? "c" : "n") + m);
    };
    h.openConfirmApplicationQuit = [&] { seen.push_back("confirm"); };
    bool editor = true;
    h.targetSceneIsDesignEditor = [&] { return editor; };
    ErrorHandler::HandleLoggedInWithOtherDevice();
    editor = false;
    ErrorHandler::HandleLoggedInWithOtherDevice();
    h.isChangingScene = [] { return true; };
    h.currentSceneIsDesignEditor = [] { return true; };
    ErrorHandler::HandleLoggedInWithOtherDevice();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "ok:" + ErrorHandler::FeatureRestrictionTitle());
    EXPECT_EQ(seen[1], "quit:n" + ErrorHandler::ForcedQuitMessage());
    EXPECT_EQ(seen[2], "confirm");
}

} // namespace
