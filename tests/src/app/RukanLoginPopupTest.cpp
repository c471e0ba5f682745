/*
 * Checks how the login popup gets an authorization code from the web page it opens. A button opens
 * the account page in a WebviewPopup, the fake page answers with a redirect or a script message,
 * and a code that is accepted reaches the callback and closes the login popup. Without one, the
 * web page closes and the login popup stays. The fake page must be set before the click that loads
 * it.
 */
#include "app/RukanLoginPopup.h"
#include "app/WebviewOpenHelper.h"
#include "app/WebviewPopup.h"

#include "engine/device/FakeWebView.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/Text.h"
#include "ui/CommonButton.h"

#include <gtest/gtest.h>

#include "WebScreensFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Device::FakeWebView;
using Quor::RegisterScreen;
using Quor::WebviewOpenHelper;

class RukanLoginPopupTest : public QuorTest::WebScreensFixture {
protected:
    // The login popup opens its pages in a WebviewPopup, so both screens need registering.
    RukanLoginPopupTest() {
        RegisterScreen<WebviewPopup>();
        RegisterScreen<RukanLoginPopup>();
        runtime.RunFrame();
    }
    // Runs 30 frames, one second on the fixture's clock, so that the popup is up before it is
    // looked for. The result is null if it did not open.
    RukanLoginPopup* Open() {
        RukanLoginPopup::Open([this](const std::string& code) { codes.push_back(code); });
        runtime.RunFrames(30);
        return screens.Popup<RukanLoginPopup>();
    }
    std::vector<std::string> codes;
};

TEST_F(RukanLoginPopupTest, ACodeFromTheSignUpPageEndsBothPopups) {
    FakeWebView::SetPage(WebviewOpenHelper::AccountPage("signup.html"),
                         {.redirectTo = "vessa://quor-vessa/accepted?code=NEWCODE"});
    auto* login = Open();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->closeable());
    EXPECT_EQ(login->_signUpBtn->_textTMPro->text(), "新規作成");
    login->OnClickSignUp();
    runtime.RunFrames(90);
    EXPECT_EQ(codes, std::vector<std::string>{"NEWCODE"});
    EXPECT_EQ(screens.Popup<WebviewPopup>(), nullptr);
    EXPECT_EQ(screens.Popup<RukanLoginPopup>(), nullptr);
}

TEST_F(RukanLoginPopupTest, ARedirectWithoutACodeLeavesTheLoginPopupForAnotherTry) {
    const std::string page = WebviewOpenHelper::AccountPage("login.html");
    FakeWebView::SetPage(page, {.redirectTo = "vessa://quor-vessa/accepted?code="});
    auto* login = Open();
    ASSERT_NE(login, nullptr);
    login->OnClickLogin();
    runtime.RunFrames(90);
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(screens.Popup<WebviewPopup>(), nullptr);
    // The same popup instance must remain, since the second click below goes through this pointer.
    ASSERT_EQ(screens.Popup<RukanLoginPopup>(), login);

    FakeWebView::SetPage(page, {.redirectTo = "vessa://quor-vessa/accepted?code=SECOND"});
    login->OnClickLogin();
    runtime.RunFrames(90);
    EXPECT_EQ(codes, std::vector<std::string>{"SECOND"});
    EXPECT_EQ(screens.Popup<RukanLoginPopup>(), nullptr);
}

TEST_F(RukanLoginPopupTest, ACodeFromThePageScriptIsNotTaken) {
    FakeWebView::SetPage(WebviewOpenHelper::AccountPage("login.html"),
                         {.messages = {"//quor-vessa/accepted?code=FROMSCRIPT"}});
    auto* login = Open();
    ASSERT_NE(login, nullptr);
    login->OnClickLogin();
    runtime.RunFrames(90);
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(screens.Popup<WebviewPopup>(), nullptr); // the message still ends the page
    EXPECT_EQ(screens.Popup<RukanLoginPopup>(), login);
}

} // namespace
