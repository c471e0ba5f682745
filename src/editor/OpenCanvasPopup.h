#pragma once
// OpenCanvasPopup: the canvas slot chooser for a new, framework, downloaded, continued or
// to-be-published design. New designs may take any slot (a designed slot is overwritten only when
// the new design is saved); continuing and publishing need a slot with a design. A tap opens the
// slot's confirmation, except in UploadMode, which hands the slot to its caller and stays open.

#include <functional>
#include <string>
#include <string_view>

#include "editor/CreateModeCanvasBasePopup.h"
#include "editor/tools/OpenCanvasType.h"

class OpenCanvasPopup : public CreateModeCanvasBasePopup {
public:
    static constexpr std::string_view ClassName = "OpenCanvasPopup";
    static void BuildTemplate(Engine::Node& root);

    using OpenCanvasType = ::OpenCanvasType;

    struct SceneParam : BaseSceneParam {
        OpenCanvasType type = OpenCanvasType::None;
        std::string slDownloadedCanvas;
        std::function<void(const std::string&)> onOpenCanvas; // UploadMode only
    };

    static void Open(const SceneParam& param);
    static void OpenNewCanvas();
    static void OpenLoadCanvas();
    static void OpenAutoCanvas();
    static void OpenDownloadedCanvas(const std::string& slDownloadedCanvas);
    static void OpenUploadCanvas(std::function<void(const std::string&)> onOpenCanvas);

    // The slot can be chosen in this mode (bit 1 << type of 0x1a: any slot; of 0x24: a designed one).
    static bool IsChoosable(OpenCanvasType type, bool holdsDesign);

    std::string explainText() const override;
    std::string alertText() const override;
    std::string cancelBtnText() const override;
    void OnClickThumb(Thumb& thumb) override;
    void OnImageChanged(Thumb& thumb) override;

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void OnOpenOpenCanvasConfirmPopup(const std::string& fileName);

    OpenCanvasType type() const { return _type; }

private:
    Engine::Routine CoTutorialTarget();

    OpenCanvasType _type = OpenCanvasType::None;
    std::string _slDownloadedCanvas;
    std::function<void(const std::string&)> _onOpenCanvas;
};
