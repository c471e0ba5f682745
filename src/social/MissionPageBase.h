#pragma once
// MissionPageBase: what the mission list and the receipt history share: a pooled list of mission
// rows fetched on every opening under the loading shield, re-tiled when the page starts, and the
// mission images dropped from memory when the page is left.

#include "api/services/MissionService.h"
#include "engine/scene/Color.h"
#include "social/MissionElementController.h"
#include "social/MissionElementView.h"
#include "ui/PageScene.h"
#include "ui/PoolableScrollList.h"
#include "ui/PoolableScrollListView.h"

#include <functional>
#include <string>

namespace Engine {
class Node;
}
class CommonButton;

class MissionPageBase : public PageScene {
public:
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;
    void Format() override;

    // Replaces the rows with the server's list, in its order; a failed request leaves them as they
    // are. onComplete runs whatever the outcome.
    void RequestList(std::function<void()> onComplete = nullptr);

    const Quor::PoolableScrollList<MissionElementController>& elements() const { return _elements; }

    // Template settings.
    Engine::Handle<Quor::PoolableScrollListView> _scrollListView;
    Engine::Handle<MissionElementView> _elementTemplate;
    Engine::Handle<Engine::Node> _emptyMessageObj;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    virtual Quor::Services::MissionService::ListType listType() const = 0;
    // The row of one mission of the answer.
    virtual std::shared_ptr<MissionElementController> MakeController(
        std::shared_ptr<const MissionElementController::MissionInfoData> mission) = 0;
    virtual void OnListReplaced() {}
    void BindList(std::function<void()> onUpdateRowsVisibility = nullptr);
    // The list below the page's top bar and the (hidden) empty message over it.
    static void BuildList(Engine::Node& content, MissionPageBase& page);
    // A button of the top bar, held to the page's top edge whatever its height, its right edge
    // `right` units in from the page's right edge.
    static CommonButton& TopBarButton(Engine::Node& content, std::string name, const std::string& text,
                                      Engine::Color face, float right, float width);

    Quor::PoolableScrollList<MissionElementController> _elements;
};
