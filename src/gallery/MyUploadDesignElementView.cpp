/*
 * Shows one published design in a pooled list element. BuildTemplate makes the node tree and fills
 * the handles that SetupController reads. At each binding SetupController writes the labels and
 * starts the front side, whose callback then starts the back side. Taps go to the action stored by
 * SetClickAction, with the record of the controller bound at that moment.
 */
#include "gallery/MyUploadDesignElementView.h"

#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

void MyUploadDesignElementView::SetupController(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) {
    // The cast gives null for another kind of element, and the click handler below then finds no
    // controller and does nothing.
    _controller = std::dynamic_pointer_cast<MyUploadDesignElementController>(setupCtrl);
    const auto* ctrl = _controller.get();
    if (!ctrl || !ctrl->data) return;
    const auto& design = *ctrl->data;
    using MyUploadDesign = TextDefines::MyUploadDesign;
    if (auto* label = _dateLabel.get()) label->text(MyUploadDesign::publicDate());
    if (auto* label = _likeLabel.get()) label->text(MyUploadDesign::likeText());
    // The back side is set up only after the front has succeeded, so a reused view is put in its
    // empty state first.
    if (auto* back = _backView.get()) back->ShowEmptyIcon(true);
    const std::string id = design.id.value_or("");
    const bool both = design.hasBothSides;
    Engine::Handle<MyUploadDesignElementView> self(this);
    // Weak, so that a load still under way does not keep a dropped controller alive.
    std::weak_ptr<MyUploadDesignElementController> bound = _controller;
    if (auto* front = _frontView.get())
        front->SetupWithId(
            id, true,
            [self, bound, id, both](bool ok) {
                auto* view = self.get();
                // The view may be bound to design B while the front of design A is still loading.
                // A's late callback then finds B's controller and stops; without this test A's
                // back would appear beside B's front. Designs with one side stop here too.
                if (!view || !ok || !both || view->_controller != bound.lock()) return;
                if (auto* back = view->_backView.get())
                    back->SetupWithId(id, false, nullptr, CanvasManager::SavePathType::UploadedCanvas, true);
            },
            CanvasManager::SavePathType::UploadedCanvas, true);
    if (auto* notice = _backEmpltyLblObj.get()) notice->SetActive(!both);
    if (auto* value = _dateValue.get()) value->text(Core::StringFormat::FormatDate(design.createdAt, DateFormat));
    if (auto* value = _likeValue.get()) value->text(design.likeCountString());
    if (auto* button = _button.get())
        button->SetOnClick([self] {
            // Controller and action are read at the tap, so SetClickAction may be called after the
            // binding.
            auto* view = self.get();
            if (view && view->_controller && view->_onClick) view->_onClick(view->_controller->data);
        });
}

void MyUploadDesignElementView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableScrollElementViewBase::VisitReferences(v);
    v(_frontView);
    v(_backView);
    v(_backEmpltyLblObj);
    v(_dateLabel);
    v(_dateValue);
    v(_likeLabel);
    v(_likeValue);
    v(_button);
}

MyUploadDesignElementView& MyUploadDesignElementView::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    using ST = ScreenTemplates;
    UiBuilder view(root);
    view.Size(820, 300);
    auto& element = view.Add<MyUploadDesignElementView>();
    ST::Fill(view.node(), ST::PanelFace);
    auto card = [&](const char* name, float x) -> NameCardCanvasView& {
        Engine::Node& node = Engine::Node::Create(name, &view.node());
        auto& canvas = NameCardCanvasView::BuildTemplate(node, {300, 182});
        canvas.rectTransform().anchoredPosition({x, 30});
        return canvas;
    };
    // The two cards lie 320 apart: 300 of card width and a gap of 20.
    element._frontView.Reset(&card("FrontView", -240));
    element._backView.Reset(&card("BackView", 80));
    // Takes the place and size of the back card, and stays hidden until a design with one side is
    // bound.
    UiBuilder notice = view.Child("BackEmpty");
    notice.Pos(80, 30).Size(300, 182);
    ST::Label(notice.node(), "Label", "裏面なし", 28, ST::Negative);
    notice.Active(false);
    element._backEmpltyLblObj.Reset(&notice.node());
    auto text = [&](const char* name, float x, float w) -> Engine::TextLabel& {
        UiBuilder cell = view.Child(name);
        cell.Pos(x, -110).Size(w, 50);
        return ST::Label(cell.node(), "Label", "", 26, ST::Ink, Engine::TextAlignment::Left);
    };
    element._dateLabel.Reset(&text("DateLabel", -330, 100));
    element._dateValue.Reset(&text("DateValue", -150, 260));
    element._likeLabel.Reset(&text("LikeLabel", 80, 100));
    element._likeValue.Reset(&text("LikeValue", 230, 200));
    // Stretched over the element with a fill of alpha 0, so the whole element takes the tap while
    // the cards stay visible.
    UiBuilder button = view.Child("Button").Stretch();
    ST::Fill(button.node(), {1, 1, 1, 0});
    element._button.Reset(&button.Add<CommonButton>());
    return element;
}

} // namespace Quor
