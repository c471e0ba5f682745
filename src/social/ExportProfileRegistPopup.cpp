/*
 * Shows the profile used on a finished card and asks whether to store it in a slot. OK first
 * reports a tutorial point and then replaces this popup with ExportProfileOverwritePopup, handing
 * over the same record and onComplete. Closing in another way runs onComplete from Close. The
 * flags _clickedOk and _completed decide between the two, so this popup never runs the callback
 * after handing it on.
 */
#include "social/ExportProfileRegistPopup.h"

#include "api/services/LoggingService.h"
#include "collection/ProfileViewForOption.h"
#include "core/TextDefines.h"
#include "engine/scene/UiBuilder.h"
#include "social/ExportProfileOverwritePopup.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;
using Quor::Services::LoggingService;
using ST = ScreenTemplates;

void ExportProfileRegistPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ST::Frame(root, false);
    auto& panel = ST::Panel(body, 1500, 1000, true, true);
    auto& popup = root.AddComponent<ExportProfileRegistPopup>();
    popup._popupPanel.Reset(&panel);
    Engine::UiBuilder form = Engine::UiBuilder(panel.node()).Child("ProfileView");
    form.Stretch(60, 160, 60, 130);
    popup._profileView.Reset(&Quor::ProfileViewForOption::BuildTemplate(form));
}

void ExportProfileRegistPopup::Open(RegisterData registerData, std::function<void()> onComplete, bool closable) {
    auto param = std::make_shared<SceneParam>();
    param->createNameCardProfile = std::move(registerData);
    param->onComplete = std::move(onComplete);
    param->closable = closable;
    sceneManager().OpenPopup<ExportProfileRegistPopup>(std::move(param));
}

void ExportProfileRegistPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A missing parameter is tolerated: the defaults give an empty profile, no callback and a
    // closable popup.
    if (!_param) _param = std::make_shared<SceneParam>();
    if (auto* panel = popupPanel()) {
        panel->labelText(TextDefines::ExportNameCard::exportRegistPopupTile());
        if (auto* ok = panel->ok()) ok->SetText(TextDefines::ExportNameCard::exportRegistPopupOK());
        if (auto* cancel = panel->cancel()) cancel->SetText(TextDefines::ExportNameCard::exportRegistPopupCancel());
    }
    _registerData = _param->createNameCardProfile;
    _closeable = _param->closable;
    // Without a record, or with one that has no profile, the form shows the empty profile.
    const auto profile = _registerData && _registerData->profile ? _registerData->profile.shared()
                                                                 : Quor::Model::Data::ProfileInfoData::GetEmptyData();
    if (auto* form = _profileView.get()) form->Setup(profile->GetFullSNSData(), false, true, OpenCanvasType::None);
}

void ExportProfileRegistPopup::OnClickOk() {
    Engine::Handle<ExportProfileRegistPopup> self(this);
    // Marked only once the tutorial point is through: a failed request leaves the offer open, and
    // its later close still has to run onComplete.
    LoggingService::LoggingTutorialPointIfNeed(LoggingService::TutorialPoint::TapRegisterProfile, [self] {
        auto* popup = self.get();
        // Two quick taps can send two requests; the second answer finds the flag set and doesn't
        // open another slot choice.
        if (!popup || popup->_clickedOk) return;
        // Set before the base handler runs, so that a Close reached from there leaves onComplete
        // to the overwrite popup.
        popup->_clickedOk = true;
        // Held locally because the popup may be gone once the base handler has run.
        auto param = popup->_param;
        popup->PopupScene::OnClickOk();
        ExportProfileOverwritePopup::OpenFromExportProfileRegistPopup(*param);
    });
}

void ExportProfileRegistPopup::Close() {
    PopupScene::Close();
    if (_clickedOk || _completed) return;
    // Set before the callback, so a second Close, even one made from inside onComplete, doesn't
    // run it again. An offer reopened from the slot choice is opened anew with both flags false,
    // and can therefore still complete.
    _completed = true;
    if (_param && _param->onComplete) _param->onComplete();
}

void ExportProfileRegistPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_profileView);
}
