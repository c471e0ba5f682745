/*
 * Builds the suspension notice and wires it to the user's id, the web pages and the quit call.
 * BuildTemplate lays out the panel and stores handles to the parts that change; Init later fills
 * and connects them, skipping those that are absent. The panel's own two buttons are served by the
 * OnClickOk and OnClickCancel overrides.
 */
#include "app/BanPopup.h"

#include "app/WebviewOpenHelper.h"
#include "core/ApplicationConfig.h"
#include "core/QuorPreferencesTable.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;
using Quor::ScreenType;

void BanPopup::Open() { sceneManager().OpenPopup<BanPopup>(nullptr, false, true); }

void BanPopup::Init() {
    PopupScene::Init();
    // Set after the base Init, so that a value the base gives the flag there cannot win.
    _closeable = false;
    if (auto* label = _userId.get()) label->text("ユーザーID:" + Quor::QuorPreferences::userId().GetValue());
    // Only the caption changes here; the click still arrives in OnClickCancel.
    if (auto* panel = popupPanel())
        if (auto* contact = panel->cancel()) contact->SetText("お問い合わせ");
    if (auto* terms = _termButton.get()) terms->SetOnClick([] { Quor::WebviewOpenHelper::OpenTerms(); });
    if (auto* cautions = _cautionalyPointsButton.get())
        cautions->SetOnClick([] {
            // Over this notice (a normal-priority popup would wait for it to go); without the card
            // editor's screens there is nothing to show.
            if (auto caution = ScreenType::Find(CautionPopupName))
                sceneManager().OpenPopup(*caution, nullptr, false, true);
        });
}

void BanPopup::OnClickOk() { Quor::ApplicationConfig::QuitApp(); }

// The base version is not called, so nothing here closes the notice.
void BanPopup::OnClickCancel() { Quor::WebviewOpenHelper::OpenContactPageWithOuterBrowser(); }

void BanPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_userId);
    v(_termButton);
    v(_cautionalyPointsButton);
}

void BanPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1300, 760, true, true);
    panel.labelText("ご利用停止のお知らせ");
    auto& popup = root.AddComponent<BanPopup>();
    popup._popupPanel.Reset(&panel);
    Engine::UiBuilder notice = Engine::UiBuilder(panel.node()).Child("Notice");
    notice.Stretch(80, 400, 80, 130);
    ScreenTemplates::Label(notice.node(), "Label",
                           "利用規約に違反する行為が確認されたため、\n本アプリのご利用を停止しました。", 42,
                           ScreenTemplates::Ink);
    Engine::UiBuilder user = Engine::UiBuilder(panel.node()).Child("UserId");
    // The anchors span the panel's width and the size is relative to them: on the 1300 wide panel,
    // -160 gives a line of 1140 with 80 free at each side.
    user.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos(0, 180).Size(-160, 60);
    // Left empty in the template, because the id is read from the preferences in Init.
    popup._userId.Reset(&ScreenTemplates::Label(user.node(), "Label", "", 36, ScreenTemplates::Ink));
    popup._termButton.Reset(
        &ScreenTemplates::Button(panel.node(), "Terms", "利用規約", ScreenTemplates::HeaderBar, -260, -60));
    popup._cautionalyPointsButton.Reset(&ScreenTemplates::Button(panel.node(), "Cautions", "名刺デザインの注意事項",
                                                                 ScreenTemplates::HeaderBar, 260, -60, 480));
}
