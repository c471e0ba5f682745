#pragma once
// DuplicateCanvasPopup with DuplicateCanvasConfirmPopup: copying a saved local canvas into a
// blank slot, in two steps (the source, then the target). The chosen source survives the
// popup's re-showings until a copy is made or cancel goes back to step 1. The completion message
// follows a copy that was written.

#include <functional>
#include <string>
#include <string_view>

#include "editor/CanvasConfirmPopupBase.h"
#include "editor/CreateModeCanvasBasePopup.h"

namespace Quor {
class DuplicateCanvasMyNameCardThumbnailListElement;
}

class DuplicateCanvasPopup : public CreateModeCanvasBasePopup {
public:
    static constexpr std::string_view ClassName = "DuplicateCanvasPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::function<void()> onDuplicatedCanvas;
    };
    static void Open(std::function<void()> onDuplicatedCanvas = nullptr);

    std::string explainText() const override;
    std::string alertText() const override;
    std::string cancelBtnText() const override;
    void OnImageChanged(Thumb& thumb) override;
    void OnClickThumb(Thumb& thumb) override;
    void CheckCardStatus() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickCancel() override;

    void DuplicateCanvas(const std::string& destFileName, const std::string& destTitle);
    // The choosable slots and the explanation of the step the popup is in.
    void SetCanvasInteractable();

    const std::string& sourceCanvasFileName() const { return _sourceCanvasFileName; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    bool noEmptyCanvasError() const { return _hasUserCanvas && !_hasEmptyCanvas; }
    bool noUserCanvasError() const { return _hasEmptyCanvas && !_hasUserCanvas; }
    void MakeSource(Quor::DuplicateCanvasMyNameCardThumbnailListElement* source);
    void OnDuplicated(bool written);

    bool _hasUserCanvas = false;
    bool _hasEmptyCanvas = false;
    std::string _sourceCanvasFileName;
    Engine::Handle<Quor::DuplicateCanvasMyNameCardThumbnailListElement> _source;
    std::function<void()> _onDuplicatedCanvas;
};

class DuplicateCanvasConfirmPopup : public CanvasConfirmPopupBase {
public:
    static constexpr std::string_view ClassName = "DuplicateCanvasConfirmPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : ConfirmBaseSceneParam {
        std::string destCanvasTitle;
        std::function<void()> onClickOk;
    };
    static void Open(const std::string& sourceFileName, const std::string& destCanvasTitle,
                     std::function<void()> onClickOk);

    std::string lastSavedDateFmt() const override { return "{0}"; }
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickOk() override;

    // Template settings.
    Engine::Handle<Engine::TextLabel> _destCanvasName, _destDate;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::function<void()> _onClickOk;
};
