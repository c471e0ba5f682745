#include "app/BanPopup.h"

#include "core/ApplicationConfig.h"
#include "core/QuorPreferencesTable.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

void BanPopup::Open() { sceneManager().OpenPopup<BanPopup>(nullptr, false, true); }

void BanPopup::Init() {
    PopupScene::Init();
    _closeable = false;
    if (auto* label = _userId.get()) label->text("ユーザーID:" + Quor::QuorPreferences::userId().GetValue());
}

void BanPopup::OnClickOk() { Quor::ApplicationConfig::QuitApp(); }

void BanPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_userId);
}

void BanPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1200, 680, true, false);
    panel.labelText("ご利用停止のお知らせ");
    auto& popup = root.AddComponent<BanPopup>();
    popup._popupPanel.Reset(&panel);
    Engine::UiBuilder notice = Engine::UiBuilder(panel.node()).Child("Notice");
    notice.Stretch(80, 260, 80, 150);
    ScreenTemplates::Label(notice.node(), "Label",
                           "利用規約に違反する行為が確認されたため、\n本アプリのご利用を停止しました。", 42,
                           ScreenTemplates::Ink);
    Engine::UiBuilder user = Engine::UiBuilder(panel.node()).Child("UserId");
    user.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos(0, 180).Size(-160, 60);
    popup._userId.Reset(&ScreenTemplates::Label(user.node(), "Label", "", 36, ScreenTemplates::Ink));
}
