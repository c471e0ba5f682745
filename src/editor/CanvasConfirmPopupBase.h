#pragma once
// CanvasConfirmPopupBase: the base of the one-slot confirmations: both sides of the slot's canvas
// (in the landscape or the portrait preview, as the canvas is), its title and its last save date
// ("－年－月－日　更新" until a date is known). A slot that cannot be read shows no preview and the
// placeholder date; the popup opens anyway.

#include <functional>
#include <memory>
#include <string>

#include "ui/PopupScene.h"

class OpenCanvasThumbPreview;
namespace Engine {
class TextLabel;
}

class CanvasConfirmPopupBase : public PopupScene {
public:
    struct ConfirmBaseSceneParam : BaseSceneParam {
        std::string title;    // shown as the popup's title
        std::string fileName; // the slot, without extension
    };

    virtual std::string okText() const;
    virtual std::string alertText() const { return ""; }
    virtual std::string lastSavedDateFmt() const;

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;

    const std::string& fileName() const { return _fileName; }
    std::string dateText() const;
    std::string canvasNameText() const;
    bool alertShown() const;
    // The preview shown now (landscape or portrait), or null.
    OpenCanvasThumbPreview* shownPreview() const;

    // Template settings.
    Engine::Handle<OpenCanvasThumbPreview> _porCardPreview, _landCardPreview;
    Engine::Handle<Engine::TextLabel> _date, _canvasName, _alertText;
    Engine::Handle<Engine::Node> _alertGroup;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    // The confirmation's template on root: the panel with OK and cancel, both previews, the
    // title and date lines and the alert area. Returns the panel's node for further parts.
    static Engine::Node& BuildParts(Engine::Node& root, CanvasConfirmPopupBase& popup);
    static std::string FormatDate(const std::string& fmt, const std::string& date);

    std::string _fileName;
};
