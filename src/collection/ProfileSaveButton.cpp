/*
 * Ties a button to a form: each finished edit runs CheckAbleSave, which sets the colour, and a tap
 * runs OnClickSave, which passes the form's data on or explains the refusal.
 */
#include "collection/ProfileSaveButton.h"

#include "collection/ProfileViewForOption.h"
#include "core/TextDefines.h"
#include "ui/MessagePopup.h"

namespace Quor {

void ProfileSaveButton::OnCreate() {
    CommonButton::OnCreate();
    BindSave();
}

CommonButton& ProfileSaveButton::SetOnClick(Action) {
    // Binds the save action again in place of the given one, so generic set-up code can't replace
    // it.
    BindSave();
    return *this;
}

void ProfileSaveButton::BindSave() {
    Engine::Handle<ProfileSaveButton> self(this);
    CommonButton::SetOnClick([self] {
        if (auto* button = self.get()) button->OnClickSave();
    });
}

void ProfileSaveButton::SetProfileView(ProfileViewForOption* form, SaveCallback onWillSaveProfile) {
    _profileView.Reset(form);
    Engine::Handle<ProfileSaveButton> self(this);
    if (form)
        form->SetReceiveFinishEditCallback([self] {
            if (auto* button = self.get()) button->CheckAbleSave();
        });
    CheckAbleSave();
    _onSaveProfile = std::move(onWillSaveProfile);
}

void ProfileSaveButton::CheckAbleSave() {
    auto* form = _profileView.get();
    // Without a form the button is grey as well.
    if (form && form->ValidateFields())
        SetButtonColor_Nomal();
    else
        SetButtonGrayout();
}

void ProfileSaveButton::OnClickSave() {
    auto* form = _profileView.get();
    if (!form) return;
    // Checked again at the tap, because the colour only shows the result of the last check.
    if (form->ValidateFields()) {
        if (_onSaveProfile) _onSaveProfile(form->GetData());
        return;
    }
    MessagePopup::OpenOK(TextDefines::NameCard::disableSavePopupTitle(), TextDefines::NameCard::disableSaveMessage());
}

void ProfileSaveButton::VisitReferences(Engine::ReferenceVisitor& v) {
    CommonButton::VisitReferences(v);
    v(_profileView);
}

} // namespace Quor
