/*
 * Declares the popup, the parameter that carries the caller's callback into it, and the state its
 * handlers share. Callers start with Open; the slots arrive later, in InitAsync, and the tab and
 * load handlers work on them through the form.
 */
#pragma once
// ProfilePreviewPopup: the user's five profile slots, read-only; the load button hands the shown
// slot's profile to the caller (the profile input page) and closes.

#include <functional>
#include <memory>
#include <string_view>

#include "api/records/ProfileRecords.h"
#include "collection/NumberedProfileList.h"
#include "editor/tools/OpenCanvasType.h"
#include "engine/scene/Event.h"
#include "ui/PopupScene.h"

class CommonButton;
class CommonButtonGroup;

namespace Quor {
class ProfileViewForOption;
}

class ProfilePreviewPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "ProfilePreviewPopup";
    static void BuildTemplate(Engine::Node& root);

    using ProfileInfoData = Quor::Model::Data::ProfileInfoData;
    using LoadCallback = std::function<void(std::shared_ptr<ProfileInfoData>)>;

    struct SceneParam : BaseSceneParam {
        // May be empty; loading then hands nothing over.
        LoadCallback onLoadInfo;
        OpenCanvasType openCanvasType = OpenCanvasType::None;
    };
    static void Open(LoadCallback onLoadInfo, OpenCanvasType openCanvasType);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;
    void OnClickTab(int index) { ShowData(index); }
    // Expects a zero-based slot index; a negative one, or one past the last slot, leaves the form
    // as it was.
    void ShowData(int index);
    void OnClickLoadUserData() { LoadData(); }
    void LoadData();

    // Empty until InitAsync has run.
    const Quor::NumberedProfileList::Slots& profileInfos() const { return _profileInfos; }

    // Template settings.
    Engine::Handle<CommonButtonGroup> _btnGroup;
    Engine::Handle<Quor::ProfileViewForOption> _profileView;
    Engine::Handle<CommonButton> _loadBtn;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    // Position in this list equals the tab index, so its order must match the tabs.
    Quor::NumberedProfileList::Slots _profileInfos;
    LoadCallback _onLoadInfo;
    OpenCanvasType _openCanvasType = OpenCanvasType::None;
    Engine::Subscription _tabClicks;
};
