/*
 * Fetches missions and keeps them as the rows of a pooled list for the pages derived from it. A
 * derived page says which list it wants and how a mission becomes a row, and calls BindList from
 * its Init. InitAsync then requests the list and lets the base page continue once the answer is
 * handled. The view and the request share _elements: the view is bound to it once, and each
 * successful answer replaces its contents.
 */
#include "social/MissionPageBase.h"

#include "api/services/Services.h"
#include "content/DownloadImageManager.h"
#include "core/AsyncOperationHelper.h"
#include "engine/scene/Node.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

#include <vector>

using Quor::ScreenTemplates;

namespace {
constexpr float ShieldFade = 0.2f;
// The list starts this far below the top, while the bar's buttons are 50 less, 100 units high,
// which leaves a gap between them and the first row.
constexpr float TopBarHeight = 150;
} // namespace

void MissionPageBase::InitAsync(std::function<void()> onComplete) {
    Engine::Handle<MissionPageBase> self(this);
    // The page shows also when the request failed.
    RequestList([self, onComplete] {
        // The qualified call goes straight to the base page's step; an unqualified one would come
        // back to this override and request the list again. If the page is gone by then,
        // onComplete is not run.
        if (auto* page = self.get()) page->PageScene::InitAsync(onComplete);
    });
}

void MissionPageBase::SceneStart() {
    PageScene::SceneStart();
    if (auto* view = _scrollListView.get()) view->ReTileImmediate();
}

void MissionPageBase::Format() {
    Quor::DownloadImageManager::ClearCache();
    PageScene::Format();
}

void MissionPageBase::RequestList(std::function<void()> onComplete) {
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Handle<MissionPageBase> self(this);
    Quor::AsyncOperationHelper::Select(
        Quor::Services::Services::Get<Quor::Services::MissionService>()->GetMissions(listType()),
        [self, onComplete](const auto& answer) {
            Quor::ShieldManager::HideLoading(ShieldFade);
            auto* page = self.get();
            // Only a successful answer with a result touches the rows. Null missions are skipped,
            // and a result without a list counts as an empty one, so it clears the page.
            if (page && answer->success() && answer->result()) {
                std::vector<std::shared_ptr<MissionElementController>> rows;
                if (const auto& list = answer->result()->list)
                    for (const auto& mission : *list)
                        if (mission) rows.push_back(page->MakeController(mission));
                // The rows are gathered first and put in with one call, so the bound list never
                // holds a half-built answer.
                page->_elements.Reset(rows);
                page->OnListReplaced();
            }
            // Outside the success check and after the rows are in place, so the caller finds the
            // new list when there is one.
            if (onComplete) onComplete();
            return Quor::AsyncOperation<>::Success();
        });
}

void MissionPageBase::BindList(std::function<void()> onUpdateRowsVisibility) {
    auto* view = _scrollListView.get();
    // Both the view and the row template are needed; without either nothing is bound, though
    // requests still fill _elements.
    if (!view || !_elementTemplate.get()) return;
    if (!onUpdateRowsVisibility) {
        view->Init(_elements, *_elementTemplate);
        return;
    }
    view->Init(_elements, *_elementTemplate,
               [pass = std::move(onUpdateRowsVisibility)](Quor::ScrollableListViewBase&) { pass(); });
}

void MissionPageBase::BuildList(Engine::Node& content, MissionPageBase& page) {
    auto list = MissionElementView::BuildList(content, TopBarHeight);
    page._scrollListView = list.view;
    page._elementTemplate = list.elementTemplate;
    Engine::UiBuilder empty = Engine::UiBuilder(content).Child("EmptyMessage");
    empty.Stretch(0, 0, 0, TopBarHeight).Active(false);
    page._emptyMessageObj = &empty.node();
}

CommonButton& MissionPageBase::TopBarButton(Engine::Node& content, std::string name, const std::string& text,
                                            Engine::Color face, float right, float width) {
    auto& button = ScreenTemplates::Button(content, std::move(name), text, face, 0, 0, width, TopBarHeight - 50);
    // Anchored to the top right corner and placed by its centre. For right 320 and width 340 the
    // centre is at x -490; y is -50, half the height of 100, so the top edges meet.
    Engine::UiBuilder(button.node()).Anchors({1, 1}, {1, 1}).Pos(-right - width / 2, -(TopBarHeight - 50) / 2);
    return button;
}

void MissionPageBase::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_scrollListView);
    v(_elementTemplate);
    v(_emptyMessageObj);
}
