#pragma once
// NameCardDescriptionInfoScene: the profile page of the options: one tab per profile slot; the
// shown slot is edited and saved on the server, the producer icon is chosen (and sent with the
// next slot save), and one slot can be copied onto another in bulk. Leaving a tab or the page
// with unsaved edits asks first.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/records/ProfileRecords.h"
#include "collection/NumberedProfileList.h"
#include "engine/scene/Event.h"
#include "ui/PageScene.h"

class CommonButton;
class CommonButtonGroup;

namespace Engine {
class TextLabel;
}

namespace Quor {
class ProducerIcon;
class ProfileSaveButton;
class ProfileViewForOption;
} // namespace Quor

class NameCardDescriptionInfoScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "NameCardDescriptionInfoScene";
    static void BuildTemplate(Engine::Node& root);

    using Slots = Quor::NumberedProfileList::Slots;
    using ProfileInfoData = Quor::Model::Data::ProfileInfoData;

    struct Param : BaseSceneParam {
        Slots numberedProfiles;
        std::int32_t iconId = 0;
        std::string userId;
    };
    // The page with the cached slots, icon and user id.
    static void Open();
    static std::shared_ptr<Param> ParamFromCache();
    // Replaces the list by the dense one of five.
    static void FillNumberedProfileInfoData(Slots& list);

    SceneParamPtr GetCommonMenuWindowParam() override;
    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;
    void OnPressAndroidBackKey() override;

    void ShowData(int index);
    bool CheckHasSaved() const;
    void OnClickTab(int index);
    void OnSaveProfile(std::shared_ptr<ProfileInfoData> profile);
    void OnClickIconChangeBtn();
    // The icon of the chosen idol: its first user-icon row, or none (-1).
    void OnSelectIdol(std::int32_t idolId);
    void OnClickCopyBtn();

    const Slots& numberedProfiles() const { return _numberedProfiles; }
    int selectTabIndex() const { return _selectTabIndex; }
    std::int32_t producerIconId() const { return _producerIconId; }

    // Template settings.
    Engine::Handle<CommonButtonGroup> _btnGroup;
    Engine::Handle<Quor::ProfileViewForOption> _profileView;
    Engine::Handle<Quor::ProfileSaveButton> _saveBtn;
    Engine::Handle<CommonButton> _copyBtn;
    Engine::Handle<CommonButton> _iconChangeBtn;
    Engine::Handle<Engine::TextLabel> _userId;
    Engine::Handle<Quor::ProducerIcon> _producerIcon;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void Apply(const std::shared_ptr<Param>& param);
    void SaveIconIfChanged();

    Slots _numberedProfiles;
    int _selectTabIndex = 0;
    std::int32_t _producerIconId = 0;
    Engine::Subscription _tabClicks;
};
