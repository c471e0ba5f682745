#pragma once
// CreateModeCanvasBasePopup: the base of the canvas slot list popups: the slots as thumbnails, an
// explanation line, an alert area (shaken when tapped) while no slot can be chosen, and the mark
// on the most recently saved slot. The list is rebuilt every time the popup shows, also when a
// popup opened from it has closed. Only slot names are listed (a stray file in the folder is no
// slot), and the status is checked once every listed element has answered.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/PopupScene.h"

class CommonButton;
class NameCardCanvasListSetting;
namespace Engine {
class TextLabel;
}
namespace Quor {
class NameCardThumbnailListElementBase;
}

class CreateModeCanvasBasePopup : public PopupScene {
public:
    using Thumb = Quor::NameCardThumbnailListElementBase;

    // ---- the derived popups' settings and steps, in this order
    virtual std::string explainText() const { return ""; }
    virtual std::string alertText() const { return ""; }
    virtual std::string okBtnText() const { return ""; }
    virtual std::string cancelBtnText() const { return ""; }
    virtual std::function<void(const std::string&)> onClickOk() { return nullptr; }
    virtual int _slotCount() const;
    // The slot names among the "*.canvas" files of the popup's folder, sorted.
    virtual std::vector<std::string> GetListCanvasFileName() const;
    virtual void OnClickThumb(Thumb& thumb);
    // Subclasses decide first whether the slot can be chosen, then call the base.
    virtual void OnImageChanged(Thumb& thumb);
    virtual void CheckCardStatus();

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnPrePopupInAnimation() override;

    void UnselectAll();
    void SetAlertGroupActivate(bool active);
    // No listed element can be chosen.
    bool CheckAlertActive() const;
    void OnClickAlert();

    bool alertShown() const;
    std::string detailText() const;
    std::string focusFileName;
    Engine::Handle<Thumb> focusThumb;
    int loadingCardCount() const { return _loadingCardCount; }
    // The elements listed now.
    std::vector<Thumb*> elements() const;

    // Template settings.
    Engine::Handle<NameCardCanvasListSetting> _myNameCardScrollView;
    Engine::Handle<Engine::Node> _titleGroup, _alertGroup;
    Engine::Handle<Engine::TextLabel> _detailText, _alertText;
    Engine::Handle<CommonButton> _alertBtn;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    // The list popup's template on root: the panel (with an OK button when withOk), the
    // explanation, the alert area and the slot list whose elements buildElement makes.
    // Three rows of three slots fit between the instruction line and the panel's buttons; the
    // card leaves room under its name, so that the name reads as its own, not the next row's.
    static constexpr Engine::Vector2 SlotSize{400, 246};
    static constexpr Engine::Vector2 SlotCardSize{280, 178};
    template <class Popup, class Element>
    static Popup& Build(Engine::Node& root, bool withOk) {
        auto& popup = root.AddComponent<Popup>();
        BuildParts(root, popup, withOk,
                   [](Engine::Node& node) -> Thumb& { return Element::BuildTemplate(node, SlotSize, SlotCardSize); });
        return popup;
    }
    static void BuildParts(Engine::Node& root, CreateModeCanvasBasePopup& popup, bool withOk,
                           const std::function<Thumb&(Engine::Node&)>& buildElement);

    // The folder whose canvases are listed, and its slot names.
    virtual std::string listFolder() const { return "canvas/local/"; }
    virtual std::vector<std::string> slotNames() const;
    void ResetScrollData();

    int _loadingCardCount = 0;
};
