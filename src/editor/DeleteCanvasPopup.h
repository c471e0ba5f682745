#pragma once
// DeleteCanvasPopup with DeleteCanvasConfirmPopup: blanking a local canvas slot. The slot's file
// is deleted and an empty slot of the same name written; the completion message follows only a
// blanking that left the slot empty (a failed write has the storage dialog of the file layer).

#include <functional>
#include <string>
#include <string_view>

#include "editor/CanvasConfirmPopupBase.h"
#include "editor/CreateModeCanvasBasePopup.h"

class DeleteCanvasPopup : public CreateModeCanvasBasePopup {
public:
    static constexpr std::string_view ClassName = "DeleteCanvasPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::function<void()> onDeleteCanvas;
    };
    static void Open(std::function<void()> onDeleteCanvas = nullptr);

    std::string explainText() const override;
    std::string alertText() const override;
    std::string cancelBtnText() const override;
    std::function<void(const std::string&)> onClickOk() override;
    void OnImageChanged(Thumb& thumb) override;
    void OnClickThumb(Thumb& thumb) override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;

    // Blanks the slot, runs the action and closes the list; true when the slot is empty now.
    bool OnDeleteLocalConFirmPopupCloseResponse(const std::string& fileName);

private:
    void OpenConfirm(const std::string& fileName);

    std::function<void()> _onDeleteCanvas;
};

class DeleteCanvasConfirmPopup : public CanvasConfirmPopupBase {
public:
    static constexpr std::string_view ClassName = "DeleteCanvasConfirmPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : ConfirmBaseSceneParam {
        std::function<bool()> onDeleteCallback;
    };
    static void Open(const std::string& fileName, std::function<bool()> deleteCallback);

    std::string alertText() const override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickOk() override { OnDelete(); }
    void OnDelete();

private:
    std::function<bool()> _onDeleteCallback;
};
