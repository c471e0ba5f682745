#pragma once
// OpenCanvasConfirmPopup: the confirmation of a chosen slot. OK leads a blank, framework or
// downloaded design to the card set-up page, and a saved design straight into the editor.

#include <string>
#include <string_view>

#include "editor/CanvasConfirmPopupBase.h"
#include "editor/tools/OpenCanvasType.h"

class OpenCanvasConfirmPopup : public CanvasConfirmPopupBase {
public:
    static constexpr std::string_view ClassName = "OpenCanvasConfirmPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : ConfirmBaseSceneParam {
        OpenCanvasType openType = OpenCanvasType::None;
        std::string slDownloadedCanvas;
    };

    static void Open(const std::string& fileName, OpenCanvasType openType, const std::string& slDownloadedCanvas);
    // The title of a mode.
    static std::string TitleOf(OpenCanvasType openType);

    std::string alertText() const override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void OnClickOk() override;

    OpenCanvasType openType() const { return _openType; }

private:
    OpenCanvasType _openType = OpenCanvasType::None;
    std::string _slDownloadedCanvas;
};
