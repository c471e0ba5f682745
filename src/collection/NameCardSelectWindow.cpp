/*
 * Links an album's bulk selection to a bar: counts come in through the shared handle, decisions
 * and closing go out through two callbacks. Open packs its arguments into a SceneParam, and
 * InitWithParameter takes them out again and registers the bar with the handle. From then on each
 * reported count updates the label and the decide button. The bar knows how many cards are
 * selected but not which ones, so the album has to keep the selection itself.
 */
#include "collection/NameCardSelectWindow.h"

#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/PageScene.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

void NameCardSelectWindow::Open(const std::string& title, std::shared_ptr<NameCardSelectHandle> handle,
                                std::function<void(int)> onSetting, std::function<void()> onClose, bool isDelete) {
    auto param = std::make_shared<SceneParam>();
    param->title = title;
    param->handle = std::move(handle);
    param->onSetting = std::move(onSetting);
    param->onClose = std::move(onClose);
    param->isDelete = isDelete;
    sceneManager().OpenWindow<NameCardSelectWindow>(std::move(param));
}

void NameCardSelectWindow::Init() {
    WindowScene::Init();
    Engine::Handle<NameCardSelectWindow> self(this);
    if (CommonButton* decide = _decideBtn.get())
        decide->SetOnClick([self] {
            if (auto* bar = self.get()) bar->OnClickDecideButton();
        });
    if (CommonButton* close = _closeBtn.get())
        close->SetOnClick([self] {
            if (auto* bar = self.get()) bar->Close();
        });
    // Starts the bar at "0枚" with the decide button disabled until the album reports a card.
    SetSelectdCount(0);
}

void NameCardSelectWindow::InitWithParameter(const SceneParamPtr& sceneParam) {
    WindowScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A null parameter or one of another type leaves the title and callbacks unset; deciding and
    // closing then report to nobody.
    if (!param) return;
    if (Engine::TextLabel* title = _titleLbl.get()) title->text(param->title);
    if (CommonButton* decide = _decideBtn.get())
        decide->SetText(param->isDelete ? TextDefines::Common::delete_() : TextDefines::Home::footerSetting());
    if (param->handle) {
        // The album shares the handle and may keep it longer than the bar exists, so a late count
        // has to find the bar through this lookup or be dropped.
        Engine::Handle<NameCardSelectWindow> self(this);
        param->handle->SetUpdateSelectCountCallback([self](int count) {
            if (auto* bar = self.get()) bar->SetSelectdCount(count);
        });
    }
    _onSetting = param->onSetting;
    _onClose = param->onClose;
}

// The one place that changes the count, so label and button can't drift apart: 0 disables the
// button, 12 enables it and shows "12枚".
void NameCardSelectWindow::SetSelectdCount(int count) {
    _selectedElementCount = count;
    if (CommonButton* decide = _decideBtn.get()) decide->SetButtonEnable(count > 0, true);
    if (Engine::TextLabel* label = _selectedCardCountLbl.get())
        label->text(Quor::Core::StringFormat::Format(SELECTED_COUNT_LBL_FMT, count));
}

void NameCardSelectWindow::OnClickDecideButton() {
    if (_onSetting) _onSetting(_selectedElementCount);
}

void NameCardSelectWindow::Close() {
    // Taken out and cleared before closing, so that a second Close, even one made from inside the
    // callback, doesn't report again. The local copy also means that no member is used after the
    // base has closed the window.
    auto onClose = std::move(_onClose);
    _onClose = nullptr;
    WindowScene::Close();
    if (onClose) onClose();
}

void NameCardSelectWindow::OnPressAndroidBackKey() {
    WindowScene::OnPressAndroidBackKey();
    if (PageScene* page = sceneManager().currentScene()) page->OnPressAndroidBackKey();
}

void NameCardSelectWindow::VisitReferences(Engine::ReferenceVisitor& v) {
    WindowScene::VisitReferences(v);
    v(_titleLbl);
    v(_selectedCardCountLbl);
    v(_decideBtn);
    v(_closeBtn);
}

void NameCardSelectWindow::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& bar = root.AddComponent<NameCardSelectWindow>();
    Engine::UiBuilder panel = Engine::UiBuilder(body).Child("Bar");
    // Anchored to both ends of the bottom edge, so width 0 means the full width of the body; the
    // bar is 150 high.
    panel.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 150);
    ScreenTemplates::Fill(panel.node(), ScreenTemplates::HeaderBar);
    Engine::UiBuilder title = panel.Child("Title");
    // Leaves 280 on the left for the cancel button and 900 on the right for the count and the
    // decide button. The count takes the stretch from 720 to 460 in from the right edge.
    title.Stretch(280, 0, 900, 0);
    bar._titleLbl.Reset(
        &ScreenTemplates::Label(title.node(), "Label", "", 44, Engine::Color::white(), Engine::TextAlignment::Left));
    Engine::UiBuilder count = panel.Child("Count");
    count.Anchors({1, 0}, {1, 1}).Pivot({1, 0.5f}).Pos(-460, 0).Size(260, 0);
    bar._selectedCardCountLbl.Reset(&ScreenTemplates::Label(count.node(), "Label", "", 48, Engine::Color::white()));
    Engine::UiBuilder right = panel.Child("Right");
    right.Anchors({1, 0.5f}, {1, 0.5f});
    bar._decideBtn.Reset(&ScreenTemplates::Button(right.node(), "Decide", "", ScreenTemplates::Positive, -220, 0));
    Engine::UiBuilder left = panel.Child("Left");
    left.Anchors({0, 0.5f}, {0, 0.5f});
    bar._closeBtn.Reset(&ScreenTemplates::Button(left.node(), "Close", TextDefines::Common::cancel(),
                                                 ScreenTemplates::Negative, 140, 0, 220, 110));
}
