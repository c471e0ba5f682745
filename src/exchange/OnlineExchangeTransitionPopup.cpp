/*
 * Shows a tip image with two relabelled buttons and leads on to the online exchange list. Open
 * packs title, image and closeability into a SceneParam, InitWithParameter applies them, and
 * OnClickOk changes the scene.
 */
#include "exchange/OnlineExchangeTransitionPopup.h"

#include "app/TutorialImagePopup.h"
#include "core/TextDefines.h"
#include "exchange/OnlineExchangeListScene.h"
#include "exchange/OnlineExchangePopupTemplates.h"
#include "ui/CommonButton.h"
#include "ui/QuorSceneManager.h"

void OnlineExchangeTransitionPopup::Open(std::string title, std::string imageName, bool closeable) {
    auto param = std::make_shared<SceneParam>();
    param->title = std::move(title);
    param->imageName = std::move(imageName);
    param->closeable = closeable;
    sceneManager().OpenPopup<OnlineExchangeTransitionPopup>(param, false, true);
}

void OnlineExchangeTransitionPopup::Init() {
    // The labels are set through handles wired in BuildTemplate; an unset handle leaves its button
    // as it is.
    PopupScene::Init();
    if (auto* cancel = _cancelBtn.get()) cancel->SetText(TextDefines::Common::later());
    if (auto* ok = _okBtn.get()) ok->SetText(TextDefines::Common::exchange());
}

void OnlineExchangeTransitionPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // Without a matching parameter no tip is shown and _closeable keeps its earlier value.
    if (!_param) return;
    _closeable = _param->closeable;
    Quor::Exchange::ShowTip(*this, _imageElement.get(), _param->title, _param->imageName);
}

void OnlineExchangeTransitionPopup::OnClickOk() {
    // The parameter makes the list page open with its filter popup showing.
    auto param = std::make_shared<OnlineExchangeListScene::Param>();
    param->isShowFilterPopup = true;
    param->searchUserId = -1;
    sceneManager().ChangeScene<OnlineExchangeListScene>(param);
    Close();
}

void OnlineExchangeTransitionPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_imageElement);
    v(_cancelBtn);
    v(_okBtn);
}

void OnlineExchangeTransitionPopup::BuildTemplate(Engine::Node& root) {
    auto& popup = root.AddComponent<OnlineExchangeTransitionPopup>();
    popup._imageElement.Reset(&Quor::Exchange::BuildTipImagePanel(root, popup, true, 900));
    // popupPanel() is dereferenced unchecked, so BuildTipImagePanel has to come first and give the
    // popup its panel.
    popup._okBtn.Reset(popup.popupPanel()->ok());
    popup._cancelBtn.Reset(popup.popupPanel()->cancel());
}
