#pragma once
// CreateNameCardEditEndPopup: ending the edit. Finish the card as a MY card (on to the finishing
// page with the canvas, the profile and both undo histories), save the design to its canvas slot
// only, leave for the home page without saving, or close and go on editing. The canvas-saved
// message comes only once the slot was written; a failed capture shows the unknown-error message
// and leaves the slot as it was (a failed write shows the storage message of the file layer).

#include "editor/ExportNameCardScene.h"
#include "ui/PopupScene.h"

#include <memory>
#include <string>
#include <string_view>

class CommonButton;
namespace Engine {
class TextLabel;
}
namespace Quor {
class NameCardObject;
}

class CreateNameCardEditEndPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "CreateNameCardEditEndPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        Engine::Handle<Quor::NameCardObject> nameCardObject;
        std::shared_ptr<ExportNameCardScene::SceneParam> exportParam;
        bool isCardReachLimit = false;
    };

    static void Open(const SceneParam& param);

    // Template settings.
    Engine::Handle<CommonButton> _editEndBtn, _saveCanvasBtn, _notSaveBtn;
    Engine::Handle<Engine::TextLabel> _topInfoText, _editEndBtnText, _saveCanvasBtnText, _notSaveBtnText,
        _editEndInfoText, _saveCanvesInfoText, _notSaveInfoText;

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;

    void EditEndToMyNameCard();
    void SaveToCanvas();
    void NotSaveGotToHome();

    bool isCardReachLimit() const { return _isCardReachLimit; }
    // The slot save's answer: the slot written, or "" when the capture or the write failed.
    void OnSavedToCanvas(const std::string& fileName);

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::shared_ptr<ExportNameCardScene::SceneParam> _exportData;
    Engine::Handle<Quor::NameCardObject> _nameCardObject;
    bool _isCardReachLimit = false;
    bool _saving = false;
};
