#pragma once
// ExportProfileRegistPopup: offered after a card has been finished: whether the profile used on
// the card goes into one of the profile slots. "登録する" leads to the slot choice (the overwrite
// popup, which then owns onComplete); any other close runs onComplete. onComplete runs once.

#include <functional>
#include <memory>
#include <string_view>

#include "api/records/MycardRecords.h"
#include "ui/PopupScene.h"

namespace Quor {
class ProfileViewForOption;
}

class ExportProfileRegistPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "ExportProfileRegistPopup";
    static void BuildTemplate(Engine::Node& root);

    using RegisterData = std::shared_ptr<Quor::Model::Data::MycardRegisterInfoData>;

    struct SceneParam : BaseSceneParam {
        RegisterData createNameCardProfile;
        std::function<void()> onComplete;
        bool closable = true;
    };
    static void Open(RegisterData registerData, std::function<void()> onComplete, bool closable);

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickOk() override;
    void Close() override;

    bool clickedOk() const { return _clickedOk; }

    // Template setting.
    Engine::Handle<Quor::ProfileViewForOption> _profileView;

    void VisitReferences(Engine::ReferenceVisitor& v) override;
    const RegisterData& registerData() const { return _registerData; }

private:
    RegisterData _registerData;
    std::shared_ptr<SceneParam> _param;
    bool _clickedOk = false;
    bool _completed = false;
};
