#pragma once
// PreviewNameCardPopup: the full-screen preview of a card list. It grows out of the tapped card,
// shows it on the side it showed, pages through the list (wrapping, by buttons and one-finger
// swipes; every paged card shows its front), flips, zooms (PreviewNameCardDragEventControl) and
// offers the home button. Input is off for up to 3 s while it opens and while a page changes;
// it becomes closeable when the grow-in ends or, at the latest, when that gate runs out.

#include <functional>
#include <string_view>
#include <vector>

#include "card/canvas/NameCardView.h"
#include "ui/PopupScene.h"

namespace Engine {
class TextLabel;
}
class CommonButton;
class HomeButton;
class PreviewNameCardDragEventControl;
namespace Quor {
class ObjectAnimationGroupPlayer;
}

class PreviewNameCardPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "PreviewNameCardPopup";
    using PreviewItem = Quor::NameCardView::PreviewItem;
    using OnPreviewChangedIndex = Quor::NameCardView::OnPreviewChangedIndex;

    // Seconds of the input gate at opening and at each page change.
    static constexpr double InputGateTime = 3;
    static constexpr float ToggleTime = 0.2f;
    // Full images keep the trim size's aspect.
    static constexpr float CardAspect = 1254.0f / 758.0f;

    struct SceneParam : BaseSceneParam {
        bool isFront = true;
        Engine::Handle<Engine::RectTransform> nameCardRect;
        std::vector<PreviewItem> previewList;
        int previewIndex = 0;
        OnPreviewChangedIndex onPreviewChangedIndex;
    };

    static void BuildTemplate(Engine::Node& root);

    // Shows previewList[previewIndex] on its front (isFront) or back, growing out of
    // nameCardRect; onPreviewChangedIndex follows the page.
    static void Open(bool isFront, Engine::Handle<Engine::RectTransform> nameCardRect,
                     std::vector<PreviewItem> previewList, int previewIndex,
                     OnPreviewChangedIndex onPreviewChangedIndex);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void Close() override;
    void OnDidClose() override;

    void OnSwipePreviousNameCard();
    void OnSwipeNextNameCard();
    void SwapCard(bool isRightSwap);
    // Lays rect exactly over the tapped card: its on-screen size turned by the card's rotation,
    // the card's rotation, over the card's pivot point; rect keeps its own pivot and local z 0.
    static void PlaceOver(Engine::RectTransform& rect, const Engine::RectTransform& tapped);

    bool _swapAble() const { return _param && _param->previewList.size() > 1; }
    int currentIndex() const { return _currentIndex; }
    bool isShowingFront() const { return _isShowingFront; }

    // Template settings.
    Engine::Handle<Quor::NameCardView> _mainCardPreview;
    Engine::Handle<Engine::RectTransform> _animationPlayerRect;
    Engine::Handle<Quor::ObjectAnimationGroupPlayer> _animationPlayer;
    Engine::Handle<CommonButton> _prev;
    Engine::Handle<CommonButton> _next;
    Engine::Handle<CommonButton> _swap;
    Engine::Handle<CommonButton> _toggleBg;
    Engine::Handle<Engine::Node> _toggleContent;
    Engine::Handle<PreviewNameCardDragEventControl> _dragControl;
    Engine::Handle<Engine::TextLabel> _swapLbl;
    Engine::Handle<HomeButton> _homeBtn;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void Page(int step);
    void SetMainCardPreviewData(int index);
    void SetSwapText();
    void SetPrevNext();
    void OnShown();
    Engine::Routine CoCloseableAfterGate();
    Engine::Routine CoKeepGateAfterOpening();
    PreviewItem Entry(int index) const;

    bool _isShowingFront = true;
    bool _shown = false;
    double _gateStart = 0;
    int _currentIndex = 0;
    std::shared_ptr<SceneParam> _param;
};
