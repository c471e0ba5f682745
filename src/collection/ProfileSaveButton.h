#pragma once
// ProfileSaveButton: the save button of a profile form. It greys itself while the form does not
// validate, yet stays tappable: a tap then explains why nothing is saved. A valid form's profile
// goes to the save callback. The button does nothing else.

#include <functional>
#include <memory>

#include "api/records/ProfileRecords.h"
#include "ui/CommonButton.h"

namespace Quor {

class ProfileViewForOption;

class ProfileSaveButton : public CommonButton {
public:
    using SaveCallback = std::function<void(std::shared_ptr<Model::Data::ProfileInfoData>)>;

    // Ignores the action: the button only saves.
    CommonButton& SetOnClick(Action onClick) override;
    // Binds the form (its finished-edit callback becomes CheckAbleSave), checks once and keeps the
    // callback.
    void SetProfileView(ProfileViewForOption* form, SaveCallback onWillSaveProfile);
    void CheckAbleSave();
    void OnClickSave();

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;

private:
    void BindSave();

    Engine::Handle<ProfileViewForOption> _profileView;
    SaveCallback _onSaveProfile;
};

} // namespace Quor
