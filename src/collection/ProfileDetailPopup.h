#pragma once
// ProfileDetailPopup: the profile a card carries. An own card's profile is editable and saved on
// the server through the save button; a received card's is read-only, each account row offering to
// open the Twitter account or to copy the entry.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "api/records/ProfileRecords.h"
#include "collection/ProfileSaveButton.h"
#include "collection/ProfileViewForOption.h"
#include "ui/PopupScene.h"

namespace Engine {
class VerticalLayoutGroup;
}

namespace Quor {

class ProfileDetailPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "ProfileDetailPopup";
    static constexpr float ExchangedInset = 100, OwnInset = 20;
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::string cardId;
        std::shared_ptr<Model::Data::ProfileInfoData> profile;
        bool isExchanged = false;
        std::function<void()> onUpdateProfile;
    };
    static void Open(std::shared_ptr<SceneParam> param);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnSave(std::shared_ptr<Model::Data::ProfileInfoData> saveProfile);

    // Template settings. The received card's rows come from their own template.
    Engine::Handle<ProfileElementForOption> _optionalElementTemplate;
    Engine::Handle<ProfileViewForOption> _profileView;
    Engine::Handle<ProfileSaveButton> _profileSaveBtn;
    Engine::Handle<Engine::VerticalLayoutGroup> _profileVerticalLG;

    const std::shared_ptr<Model::Data::ProfileInfoData>& initProfile() const { return _initProfile; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void SetUpOwnForm();
    static void ShowSaved();

    std::string _cardId;
    std::shared_ptr<Model::Data::ProfileInfoData> _initProfile;
    std::function<void()> _onUpdateProfile;
};

} // namespace Quor
