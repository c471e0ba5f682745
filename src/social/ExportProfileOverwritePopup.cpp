/*
 * Writes a profile into one of the numbered slots, either from a finished card or from another
 * slot. The parameter's fromOption picks the mode, and the OK and cancel handlers branch on it
 * first. _selectTabIndex follows the shown tab, while _copyBaseIndex is -1 until a copy source is
 * chosen and so also tells which copy step is active. Both modes end in
 * UserDataManager::UpdateProfile, with _busy blocking OK and cancel until the answer arrives.
 */
#include "social/ExportProfileOverwritePopup.h"

#include "collection/ProfileViewForOption.h"
#include "content/UserDataManager.h"
#include "core/TextDefines.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "social/ExportProfileRegistPopup.h"
#include "ui/CommonButton.h"
#include "ui/CommonButtonGroup.h"
#include "ui/CommonPopup.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::ScreenTemplates;
using Quor::Model::Data::UserDataManager;
using ST = ScreenTemplates;
using ExportNameCard = TextDefines::ExportNameCard;

namespace {

constexpr float ShieldFade = 0.2f;

} // namespace

void ExportProfileOverwritePopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ST::Frame(root, false);
    auto& panel = ST::Panel(body, 1500, 1000, true, true);
    auto& popup = root.AddComponent<ExportProfileOverwritePopup>();
    popup._popupPanel.Reset(&panel);
    Engine::UiBuilder info = Engine::UiBuilder(panel.node()).Child("InfoLabel");
    info.Anchors({0.5f, 1}, {0.5f, 1}).Pos(0, -120).Size(1300, 50);
    // The label starts empty because its text depends on the mode, which is known only in
    // InitWithParameter.
    popup._infoLabel.Reset(&ST::Label(info.node(), "Label", "", 28, ST::Ink));
    Engine::UiBuilder tabs = Engine::UiBuilder(panel.node()).Child("Tabs");
    tabs.Anchors({0.5f, 1}, {0.5f, 1}).Pos(0, -200).Size(1300, 80);
    popup._btnGroup.Reset(&Quor::NumberedProfileList::BuildTabs(tabs));
    Engine::UiBuilder form = Engine::UiBuilder(panel.node()).Child("ProfileView");
    form.Stretch(60, 160, 60, 260);
    popup._profileView.Reset(&Quor::ProfileViewForOption::BuildTemplate(form));
}

void ExportProfileOverwritePopup::Open(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenPopup<ExportProfileOverwritePopup>(std::move(param));
}

void ExportProfileOverwritePopup::Init() {
    PopupScene::Init();
    Engine::Handle<ExportProfileOverwritePopup> self(this);
    if (auto* group = _btnGroup.get()) {
        group->Init();
        // The handler goes through a handle, so a click delivered after the popup is gone does
        // nothing.
        _tabClicks = group->onClickButton.Subscribe([self](int index) {
            if (auto* popup = self.get()) popup->OnClickTab(index);
        });
    }
}

void ExportProfileOverwritePopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // There is no usable default: the mode, the data to write and the callbacks all come from the
    // parameter.
    if (!_param) throw std::invalid_argument("ExportProfileOverwritePopup needs its SceneParam");
    _closeable = _param->closable;
    if (_param->fromOption) {
        ShowCopyStep(false);
        // Copy mode starts on the tab the caller names in activeIndex; register mode starts on tab
        // 0.
        _selectTabIndex = _param->activeIndex;
    } else {
        if (auto* panel = popupPanel()) panel->labelText(ExportNameCard::exportOverWritePopupTile());
        if (auto* info = _infoLabel.get()) {
            info->text(ExportNameCard::exportOverWritePopupInfo());
            info->node().SetActive(true);
        }
        _selectTabIndex = 0;
    }
}

void ExportProfileOverwritePopup::InitAsync(std::function<void()> onComplete) {
    // The slots are loaded before the tab is activated, because OnClickTab drops indexes outside
    // the list and would show nothing while it is empty.
    _currentData = Quor::NumberedProfileList::FromCache();
    if (auto* group = _btnGroup.get()) group->ActivateAtIndex(_selectTabIndex);
    PopupScene::InitAsync(std::move(onComplete));
}

// Switches the title between choosing the source and choosing the target. The info text is set in
// both steps but visible only in the second, when a slot is about to be overwritten.
void ExportProfileOverwritePopup::ShowCopyStep(bool choosingTarget) {
    if (auto* panel = popupPanel())
        panel->labelText(choosingTarget ? ExportNameCard::exportPasteTitle() : ExportNameCard::exportCopyTitle());
    if (auto* info = _infoLabel.get()) {
        info->text(ExportNameCard::exportOverWritePopupInfo());
        info->node().SetActive(choosingTarget);
    }
}

void ExportProfileOverwritePopup::SetOkEnabled(bool enabled) {
    if (auto* panel = popupPanel())
        if (auto* ok = panel->ok()) ok->SetButtonEnable(enabled);
}

void ExportProfileOverwritePopup::OnClickTab(int index) {
    if (index < 0 || index >= static_cast<int>(_currentData.size())) return;
    if (auto* form = _profileView.get())
        form->Setup(_currentData[static_cast<std::size_t>(index)]->profile->GetFullSNSData(), false, true,
                    OpenCanvasType::None);
    _selectTabIndex = index;
    // A slot can't be copied onto itself. With source 2, tab 2 turns OK off and tab 4 turns it on.
    // While the source is still open, the base is -1, so each valid tab leaves OK enabled.
    if (_param && _param->fromOption) SetOkEnabled(index != _copyBaseIndex);
}

void ExportProfileOverwritePopup::OnClickOk() {
    if (!_param || _busy) return;
    if (!_param->fromOption) {
        ConfirmOverwrite();
        return;
    }
    // The first OK only records the source. With tab 2 shown, the base becomes 2, tab 2 is
    // disabled and OK is turned off, since the selection still equals the source. Choosing tab 4
    // enables OK again, and the second OK copies slot 2 to slot 4.
    if (_copyBaseIndex < 0) {
        _copyBaseIndex = _selectTabIndex;
        ShowCopyStep(true);
        if (auto* group = _btnGroup.get())
            if (_copyBaseIndex >= 0 && _copyBaseIndex < group->buttonCount())
                if (auto* tab = group->tabs()[static_cast<std::size_t>(_copyBaseIndex)].get())
                    tab->SetButtonEnable(false);
        SetOkEnabled(false);
        return;
    }
    if (_selectTabIndex != _copyBaseIndex) CopyToSelected();
}

void ExportProfileOverwritePopup::ConfirmOverwrite() {
    Engine::Handle<ExportProfileOverwritePopup> self(this);
    // Both answers may need the parameter after this popup has closed, so the callbacks share
    // ownership of it.
    auto param = _param;
    MessagePopup::Open(
        ExportNameCard::exportOverWritePopupConfirm(), ExportNameCard::exportOverWritePopupWarning(),
        [self, param] {
            auto* popup = self.get();
            if (!popup) return;
            // Set only once the overwrite is confirmed; declining the question sends no request.
            popup->_busy = true;
            Quor::ShieldManager::ShowLoading({}, ShieldFade);
            // A card record that is missing or has no profile writes the empty profile to the
            // slot.
            const auto profile = param->createNameCardProfile && param->createNameCardProfile->profile
                                     ? param->createNameCardProfile->profile.shared()
                                     : Quor::Model::Data::ProfileInfoData::GetEmptyData();
            UserDataManager::UpdateProfile(popup->_selectTabIndex, profile, [self, param](bool ok) {
                Quor::ShieldManager::HideLoading(ShieldFade);
                auto* shown = self.get();
                if (shown) shown->_busy = false;
                // A failure has its central dialog; the popup stays for another try.
                if (!ok || !shown) return;
                // The popup closes before onComplete runs, so whatever the callback opens doesn't
                // meet this popup still open.
                shown->Close();
                if (param->onComplete) param->onComplete();
            });
        },
        [self, param] {
            // The choice starts again on tab 0.
            if (auto* popup = self.get()) popup->Close();
            // The same parameter is used again, so the card's record, onComplete and closable
            // carry over to the new popup.
            Open(param);
        });
}

void ExportProfileOverwritePopup::CopyToSelected() {
    _busy = true;
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Handle<ExportProfileOverwritePopup> self(this);
    // Source and target are fixed here, so the answer is applied to the slot that was sent,
    // whatever the selection is by then.
    const int source = _copyBaseIndex;
    const int target = _selectTabIndex;
    auto profile = _currentData[static_cast<std::size_t>(source)]->profile->Clone();
    auto param = _param;
    UserDataManager::UpdateProfile(target, profile, [self, param, target, profile](bool ok) {
        Quor::ShieldManager::HideLoading(ShieldFade);
        auto* popup = self.get();
        if (popup) popup->_busy = false;
        if (!ok || !popup) return;
        // The local list changes only after a successful update. The target gets its own clone, so
        // source and target never share one profile object.
        popup->_currentData[static_cast<std::size_t>(target)]->profile = profile->Clone();
        // Copied before Close, so the callback gets a list that doesn't depend on the closed
        // popup.
        auto slots = popup->_currentData;
        popup->Close();
        if (param->onClose) param->onClose(slots);
        MessagePopup::OpenOK(ExportNameCard::exportCopyCompleteTitle(), ExportNameCard::exportCopyCompleteMessage());
    });
}

void ExportProfileOverwritePopup::OnClickCancel() {
    if (!_param || _busy) return;
    if (!_param->fromOption) {
        Close();
        // The offer gets the record and onComplete back. onComplete hasn't run at this point, so
        // the reopened offer is again the one to run it.
        ExportProfileRegistPopup::Open(_param->createNameCardProfile, _param->onComplete, true);
        return;
    }
    // Still choosing the source: the popup closes and the caller gets the list without a copy
    // made.
    if (_copyBaseIndex < 0) {
        auto slots = _currentData;
        auto param = _param;
        Close();
        if (param->onClose) param->onClose(slots);
        return;
    }
    // Back to choosing the source.
    if (auto* group = _btnGroup.get())
        if (_copyBaseIndex < group->buttonCount())
            if (auto* tab = group->tabs()[static_cast<std::size_t>(_copyBaseIndex)].get()) tab->SetButtonEnable(true);
    // Reset only after the tab has been enabled again, since the index is needed to find it. The
    // shown tab stays selected: after source 2 and target 4, slot 4 is now the proposed source,
    // and OK is valid for it.
    _copyBaseIndex = -1;
    ShowCopyStep(false);
    SetOkEnabled(true);
}

// Acts as cancel, so in the second copy step a tap outside goes back one step instead of closing.
// A popup that isn't closeable ignores it, though its cancel button still works.
void ExportProfileOverwritePopup::OnClickShield() {
    if (_closeable) OnClickCancel();
}

void ExportProfileOverwritePopup::OnPressAndroidBackKey() {
    if (_closeable) OnClickCancel();
}

void ExportProfileOverwritePopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_infoLabel);
    v(_btnGroup);
    v(_profileView);
}
