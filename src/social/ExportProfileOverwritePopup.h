#pragma once
// ExportProfileOverwritePopup: the slot a finished card's profile overwrites (register mode), or
// the bulk copy of the profile page (copy mode: choose the source slot, then the target). In
// register mode onComplete runs after a successful overwrite; cancelling goes back to the offer.
// In copy mode onClose gets the slot list back, changed only by a successful copy.

#include <functional>
#include <memory>
#include <string_view>

#include "api/records/MycardRecords.h"
#include "collection/NumberedProfileList.h"
#include "engine/scene/Event.h"
#include "ui/PopupScene.h"

class CommonButtonGroup;

namespace Engine {
class TextLabel;
}

namespace Quor {
class ProfileViewForOption;
}

class ExportProfileOverwritePopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "ExportProfileOverwritePopup";
    static void BuildTemplate(Engine::Node& root);

    using Slots = Quor::NumberedProfileList::Slots;
    using RegisterData = std::shared_ptr<Quor::Model::Data::MycardRegisterInfoData>;

    struct SceneParam : BaseSceneParam {
        RegisterData createNameCardProfile;
        std::function<void()> onComplete;
        bool fromOption = false;
        int activeIndex = 0;
        std::function<void(const Slots&)> onClose;
        bool closable = true;
    };
    static void Open(std::shared_ptr<SceneParam> param);
    // Register mode with the offer's record, onComplete and closable.
    template <class OfferParam>
    static void OpenFromExportProfileRegistPopup(const OfferParam& offer) {
        auto param = std::make_shared<SceneParam>();
        param->createNameCardProfile = offer.createNameCardProfile;
        param->onComplete = offer.onComplete;
        param->closable = offer.closable;
        Open(std::move(param));
    }

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;
    void OnClickTab(int index);
    void OnClickOk() override;
    void OnClickCancel() override;
    void OnClickShield() override;
    void OnPressAndroidBackKey() override;

    int selectTabIndex() const { return _selectTabIndex; }
    int copyBaseIndex() const { return _copyBaseIndex; }
    const Slots& currentData() const { return _currentData; }

    // Template settings.
    Engine::Handle<Engine::TextLabel> _infoLabel;
    Engine::Handle<CommonButtonGroup> _btnGroup;
    Engine::Handle<Quor::ProfileViewForOption> _profileView;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void ConfirmOverwrite();
    void CopyToSelected();
    void ShowCopyStep(bool choosingTarget);
    void SetOkEnabled(bool enabled);

    std::shared_ptr<SceneParam> _param;
    Slots _currentData;
    int _selectTabIndex = -1;
    int _copyBaseIndex = -1;
    bool _busy = false;
    Engine::Subscription _tabClicks;
};
