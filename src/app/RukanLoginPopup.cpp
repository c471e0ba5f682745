/*
 * Shows a message with sign-up and login buttons and passes the resulting code to the caller. Open
 * packs the callback into the scene parameter, and InitWithParameter moves it into _onComplete.
 * Either button opens its web page, and both pages report to OnAuthorized, which calls back and
 * closes the popup.
 */
#include "app/RukanLoginPopup.h"

#include "app/WebviewOpenHelper.h"
#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

#include <utility>

using Quor::ScreenTemplates;

void RukanLoginPopup::Open(std::function<void(const std::string&)> onComplete) {
    auto param = std::make_shared<SceneParam>();
    param->onComplete = std::move(onComplete);
    // The flags open it as not important, with priority.
    sceneManager().OpenPopup<RukanLoginPopup>(std::move(param), false, true);
}

void RukanLoginPopup::Init() {
    PopupScene::Init();
    _closeable = false;
    if (auto* label = _messageLbl.get()) label->text(TextDefines::Home::RukanInputMessage());
    // The button callbacks hold a handle and check it on each click, so a click that finds no
    // popup does nothing.
    Engine::Handle<RukanLoginPopup> self(this);
    if (auto* signUp = _signUpBtn.get())
        signUp->SetText(TextDefines::Home::RukanSignUpBtn()).SetOnClick([self] {
            if (auto* popup = self.get()) popup->OnClickSignUp();
        });
    if (auto* login = _loginBtn.get())
        login->SetText(TextDefines::Home::RukanLoginBtn()).SetOnClick([self] {
            if (auto* popup = self.get()) popup->OnClickLogin();
        });
}

void RukanLoginPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    // A null parameter or one of another type leaves _onComplete empty; a code then only closes
    // the popup.
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) _onComplete = param->onComplete;
}

void RukanLoginPopup::OnClickSignUp() {
    Engine::Handle<RukanLoginPopup> self(this);
    // The first callback does nothing. Until a code arrives the popup stays as it is, and either
    // button can be used again.
    Quor::WebviewOpenHelper::OpenRukanSignUp([] {},
                                             [self](const std::string& code) {
                                                 if (auto* popup = self.get()) popup->OnAuthorized(code);
                                             });
}

void RukanLoginPopup::OnClickLogin() {
    Engine::Handle<RukanLoginPopup> self(this);
    Quor::WebviewOpenHelper::OpenRukanLogin([] {},
                                            [self](const std::string& code) {
                                                if (auto* popup = self.get()) popup->OnAuthorized(code);
                                            });
}

// The callback is taken out of the member before it is called, so a nested or later call finds it
// empty. Close runs in either case.
void RukanLoginPopup::OnAuthorized(const std::string& code) {
    // Only the first code counts: a second page opened quickly passes nothing on.
    if (auto onComplete = std::exchange(_onComplete, nullptr)) onComplete(code);
    Close();
}

// Reports the handles to the template's parts after those of the base class. A new handle field
// has to be added here too, or the visitor will not see it.
void RukanLoginPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_messageLbl);
    v(_signUpBtn);
    v(_loginBtn);
}

// Builds the node tree and fills the handles that Init uses. The label and buttons start with
// empty texts because Init sets them from TextDefines.
void RukanLoginPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1600, 700, false, false);
    // The popup has no title: no empty band at its top.
    if (auto* bar = panel.node().Find("TitleBar")) bar->SetActive(false);
    auto& popup = root.AddComponent<RukanLoginPopup>();
    popup._popupPanel.Reset(&panel);
    // Wide enough that each of the message's lines stays whole.
    Engine::UiBuilder message = Engine::UiBuilder(panel.node()).Child("Message");
    message.Stretch(60, 240, 60, 70);
    popup._messageLbl.Reset(&ScreenTemplates::Label(message.node(), "Label", "", 38, ScreenTemplates::Ink));
    popup._signUpBtn.Reset(&ScreenTemplates::Button(panel.node(), "SignUp", "", ScreenTemplates::Positive, -260, -230));
    popup._loginBtn.Reset(&ScreenTemplates::Button(panel.node(), "Login", "", ScreenTemplates::Positive, 260, -230));
}
