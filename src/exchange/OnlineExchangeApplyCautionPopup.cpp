/*
 * Shows a tip image with a tick that stores whether the user wants to see it again. Open packs its
 * arguments into a SceneParam, InitWithParameter unpacks them, and OnDidClose runs the stored
 * callback. The tick writes straight to the preferences, apart from that path. The stored value
 * sets the tick here but does not stop Open from showing the popup.
 */
#include "exchange/OnlineExchangeApplyCautionPopup.h"

#include "app/PrivacyAndTermsPopup.h"
#include "app/TutorialImagePopup.h"
#include "core/QuorPreferencesTable.h"
#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "exchange/OnlineExchangePopupTemplates.h"
#include "ui/CommonButton.h"
#include "ui/CommonToggleButton.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

void OnlineExchangeApplyCautionPopup::Open(std::string title, std::string imageName, bool closeable,
                                           std::function<void()> onClosed) {
    auto param = std::make_shared<SceneParam>();
    param->title = std::move(title);
    param->imageName = std::move(imageName);
    param->closeable = closeable;
    param->onClosed = std::move(onClosed);
    sceneManager().OpenPopup<OnlineExchangeApplyCautionPopup>(param, false, true);
}

void OnlineExchangeApplyCautionPopup::Init() {
    PopupScene::Init();
    if (auto* ok = popupPanel() ? popupPanel()->ok() : nullptr) ok->SetText(TextDefines::Common::close());
    if (auto* toggle = _notDisplayNextToggle.get()) {
        toggle->label(TextDefines::CardDesignCaution::doNotDisplayAfterNextTime());
        // The saved value is set before the listener is added, so filling in the tick does not
        // write the preference back.
        toggle->isOn(Quor::QuorPreferences::onlineExchangeApplyCautionNotDisplay().GetValue());
        toggle->AddValueChangedListener(
            [](bool on) { Quor::QuorPreferences::onlineExchangeApplyCautionNotDisplay().SetValue(on).Save(); });
    }
}

void OnlineExchangeApplyCautionPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    // A parameter of another type leaves _param null: no tip is shown and OnDidClose has no
    // callback to run.
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!_param) return;
    _closeable = _param->closeable;
    Quor::Exchange::ShowTip(*this, _imageElement.get(), _param->title, _param->imageName);
}

void OnlineExchangeApplyCautionPopup::OnDidClose() {
    // The callback runs before the base class handles the close, while _param is still held.
    if (_param && _param->onClosed) _param->onClosed();
    PopupScene::OnDidClose();
}

void OnlineExchangeApplyCautionPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_imageElement);
    v(_notDisplayNextToggle);
}

void OnlineExchangeApplyCautionPopup::BuildTemplate(Engine::Node& root) {
    // The component has to exist first because BuildTipImagePanel takes it; popupPanel() is read
    // after that call and must be set by then.
    auto& popup = root.AddComponent<OnlineExchangeApplyCautionPopup>();
    popup._imageElement.Reset(&Quor::Exchange::BuildTipImagePanel(root, popup, false, 980));
    Engine::Node& panel = popup.popupPanel()->node();
    Engine::UiBuilder row = Engine::UiBuilder(panel).Child("NotDisplay");
    row.Anchors({0.5f, 0}, {0.5f, 0}).Pos(0, 220).Size(900, 80);
    Quor::ToggleButtonCompo& tick = PrivacyAndTermsPopup::BuildTick(row.node(), "Tick", -400, 0, 64);
    Engine::UiBuilder text = row.Child("Text");
    text.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(110, 0).Size(780, 70);
    // The cast is unchecked, so Label has to return a RichText here. The text stays empty until
    // Init sets it through the toggle.
    tick._lable.Reset(&static_cast<Engine::RichText&>(
        ScreenTemplates::Label(text.node(), "Label", "", 32, ScreenTemplates::Ink, Engine::TextAlignment::Left)));
    popup._notDisplayNextToggle.Reset(&tick);
}
