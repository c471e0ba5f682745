#pragma once
// ProfileInputScene: the page on which the producer profile of a card being made is edited. On
// OK the profile goes through the server's word check and, only when it passes, into the card
// set-up state; then the page goes back. For framework and downloaded designs the user also picks
// which account entries go onto the card, up to a limit. The load button copies a registered
// profile slot into the form.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/records/ProfileRecords.h"
#include "editor/tools/OpenCanvasType.h"
#include "ui/PageScene.h"

class CommonButton;

namespace Engine {
class TextLabel;
}

namespace Quor {
class CreateCardProfileElementForOption;
class ProfileViewForOption;
} // namespace Quor

class ProfileInputScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "ProfileInputScene";
    static constexpr int AUTO_MODE_SNS_SELECT_LIMIT = 2;
    static void BuildTemplate(Engine::Node& root);

    using ProfileInfoData = Quor::Model::Data::ProfileInfoData;
    using SnsAccountData = Quor::Model::Data::SnsAccountData;

    struct SceneParam : BaseSceneParam {
        std::shared_ptr<ProfileInfoData> profile;
        std::vector<std::shared_ptr<SnsAccountData>> unselectedOpProfiles;
        OpenCanvasType type = OpenCanvasType::None;
    };

    SceneParamPtr GetCommonMenuWindowParam() override;
    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnPressAndroidBackKey() override;

    void SetupProfileView(const std::shared_ptr<ProfileInfoData>& profile,
                          const std::vector<std::shared_ptr<SnsAccountData>>& unselectedOpProfiles);
    void OnToggleChanged();
    void CheckAbleSave();
    void LoadAndReplaceWithRegisterData(const std::shared_ptr<ProfileInfoData>& profile);
    void OnClickLoadRegisterData();
    void OnClickDecideButton() { DecideProfile(); }
    void DecideProfile();
    void OnClickComplete_DisableSave();

    int snsSelectLimit() const { return _snsSelectLimit; }
    int useProfileIndex() const { return _useProfileIndex; }
    std::vector<Quor::CreateCardProfileElementForOption*> snsProfileElements() const;
    bool SelectsEntries() const;

    // Template settings.
    Engine::Handle<Quor::ProfileViewForOption> _profileView;
    Engine::Handle<CommonButton> _decideButton;
    Engine::Handle<CommonButton> _loadBtn;
    Engine::Handle<Engine::TextLabel> _labelOption;
    Engine::Handle<Engine::Node> _labelOptionSnsObj;
    Engine::Handle<Engine::TextLabel> _optionSnsLbl;
    Engine::Handle<Quor::CreateCardProfileElementForOption> _optionTemplate;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    OpenCanvasType _type = OpenCanvasType::None;
    // Rebuilt on every set-up; the rows are owned by the form.
    std::vector<Engine::Handle<Quor::CreateCardProfileElementForOption>> _snsProfileElements;
    int _snsSelectLimit = 0;
    int _useProfileIndex = 0;
    bool _deciding = false;
};
