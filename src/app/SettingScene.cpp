/*
 * Lays out the options page from one table that ties each button to its label handle and its click
 * handler. BuildTemplate creates the buttons without text and fills the handles; Init then writes
 * the texts through them, so it has to come second. The click handlers are static and keep no
 * pointer to the page; they hand over at once to a popup, another screen or the web helper. A new
 * entry needs its handle in Init, in VisitReferences and in the table of BuildTemplate.
 */
#include "app/SettingScene.h"

#include "app/ScreenLinks.h"
#include "app/SettingPopup.h"
#include "app/WebviewOpenHelper.h"
#include "core/TextDefines.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/ScreenTemplates.h"

#include <functional>
#include <utility>
#include <vector>

using Quor::ScreenLinks;
using Quor::ScreenTemplates;
using Quor::WebviewOpenHelper;

void SettingScene::Init() {
    PageScene::Init();
    // The texts are set on the first load only; a later Init of the same page leaves them as they
    // are.
    if (!_isSceneFirstLoaded) return;
    using Menu = TextDefines::OptionMenu;
    const std::pair<Engine::Handle<Engine::TextLabel>*, const std::string&> labels[] = {
        {&_textOptionSetting, Menu::optionSettingText()},
        {&_textDescriptionInfo, Menu::descriptionInfoText()},
        {&_textNotice, Menu::noticeText()},
        {&_textHelp, Menu::helpText()},
        {&_textFaqAndContact, Menu::FAQAndContactText()},
        {&_textTerms, Menu::termsText()},
        {&_textCopyright, Menu::privilegeText()},
        {&_textPrivacy, Menu::privacy()},
        {&_textPersonalData, Menu::personalText()},
        {&_textCardDesignCaution, Menu::cardDesignCaution()},
        {&_textTwitter, Menu::twitter()},
    };
    for (const auto& [label, text] : labels)
        if (auto* l = label->get()) l->text(text);
}

SceneBase::SceneParamPtr SettingScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          TextDefines::OptionMenu::optionText());
}

void SettingScene::OnClickSettingPopup() { SettingPopup::Open(); }

void SettingScene::OnClickNameCardDescriptionInfo() {
    ScreenLinks::ChangeScene(ScreenLinks::Screen::NameCardDescriptionInfoScene);
}

void SettingScene::OnClickOpenWebView(WebViewType type) {
    // There is no default, so a value outside the enumerators opens nothing, as does Contact.
    // Permission passes true for the update mode, whereas the start-up sequence opens the same
    // page with false and waits for its callback.
    switch (type) {
    case WebViewType::Notice: WebviewOpenHelper::OpenNotice(false, nullptr); break;
    case WebViewType::Help: WebviewOpenHelper::OpenHelp(); break;
    case WebViewType::Faq: WebviewOpenHelper::OpenFaqAndContactPageWithOuterBrowser(); break;
    case WebViewType::Contact: break;
    case WebViewType::Terms: WebviewOpenHelper::OpenTerms(); break;
    case WebViewType::Privilege: WebviewOpenHelper::OpenPrivilege(); break;
    case WebViewType::Permission: WebviewOpenHelper::OpenConfirmationOfUseOfPersonalInformation(true, nullptr); break;
    }
}

void SettingScene::OnClickPrivacy() { WebviewOpenHelper::OpenPrivacyPolicy(); }

void SettingScene::OnClicCardDesignCaution() {
    ScreenLinks::OpenPopup(ScreenLinks::Screen::NameCardDesignCautionPopup);
}

void SettingScene::OnClickTwitter() {
    // The parameter is asked of the hook at the moment of the click, not when the page is built.
    ScreenLinks::OpenPopup(ScreenLinks::Screen::SettingTwitterPopup, ScreenLinks::hooks().settingTwitterParam());
}

void SettingScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    for (auto* label :
         {&_textOptionSetting, &_textDescriptionInfo, &_textNotice, &_textHelp, &_textFaqAndContact, &_textTerms,
          &_textCopyright, &_textPrivacy, &_textPersonalData, &_textCardDesignCaution, &_textTwitter})
        v(*label);
}

void SettingScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    auto& page = root.AddComponent<SettingScene>();
    using Type = WebViewType;
    struct Entry {
        const char* name;
        // A pointer to member, so that the table can name a field and the loop can apply it to the
        // page just added.
        Engine::Handle<Engine::TextLabel> SettingScene::*label;
        std::function<void()> onClick;
    };
    // The array order is the order on screen, left to right and then down.
    const Entry entries[] = {
        {"OptionSetting", &SettingScene::_textOptionSetting, &SettingScene::OnClickSettingPopup},
        {"DescriptionInfo", &SettingScene::_textDescriptionInfo, &SettingScene::OnClickNameCardDescriptionInfo},
        {"Notice", &SettingScene::_textNotice, [] { OnClickOpenWebView(Type::Notice); }},
        {"Help", &SettingScene::_textHelp, [] { OnClickOpenWebView(Type::Help); }},
        {"FaqAndContact", &SettingScene::_textFaqAndContact, [] { OnClickOpenWebView(Type::Faq); }},
        {"Terms", &SettingScene::_textTerms, [] { OnClickOpenWebView(Type::Terms); }},
        {"Copyright", &SettingScene::_textCopyright, [] { OnClickOpenWebView(Type::Privilege); }},
        {"Privacy", &SettingScene::_textPrivacy, &SettingScene::OnClickPrivacy},
        {"PersonalData", &SettingScene::_textPersonalData, [] { OnClickOpenWebView(Type::Permission); }},
        {"CardDesignCaution", &SettingScene::_textCardDesignCaution, &SettingScene::OnClicCardDesignCaution},
        {"Twitter", &SettingScene::_textTwitter, &SettingScene::OnClickTwitter},
    };
    // Three columns, top to bottom.
    constexpr float Width = 520, Height = 150, ColumnStep = 580, RowStep = 190;
    int index = 0;
    for (const auto& entry : entries) {
        // Column 0, 1 or 2 becomes -1, 0 or 1 steps from the centre, and the row comes from an
        // integer division made before the cast. Index 4 lies at x 0, y 110; the last entry, index
        // 10, at x 0, y -270. The steps leave gaps of 60 across and 40 down.
        const float x = (static_cast<float>(index % 3) - 1) * ColumnStep;
        const float y = 300 - static_cast<float>(index / 3) * RowStep;
        auto& button =
            ScreenTemplates::Button(content, entry.name, "", ScreenTemplates::HeaderBar, x, y, Width, Height);
        button.SetOnClick(entry.onClick);
        // The text sits in a child node of the button named "Label"; without that node the handle
        // stays empty and Init skips the entry.
        if (auto* label = button.node().Find("Label"))
            (page.*entry.label).Reset(label->GetComponent<Engine::TextLabel>());
        ++index;
    }
}
