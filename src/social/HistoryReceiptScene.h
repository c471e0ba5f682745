#pragma once
// HistoryReceiptScene: the missions whose rewards were received; opened only by the mission
// page's history button.

#include "social/MissionElementController.h"
#include "social/MissionElementView.h"
#include "ui/CommonButton.h"
#include "ui/PageScene.h"
#include "ui/PoolableScrollList.h"
#include "ui/PoolableScrollListView.h"

#include <functional>
#include <string_view>

class HistoryReceiptScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "HistoryReceiptScene";
    static void BuildTemplate(Engine::Node& root);

    SceneParamPtr GetCommonMenuWindowParam() override;
    void Init() override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;
    void Format() override;

    void RequestList(std::function<void()> onComplete = nullptr);
    void OnClickMission();

    const Quor::PoolableScrollList<MissionElementController>& elements() const { return _elements; }

    // Template settings.
    Engine::Handle<CommonButton> _missionBtn;
    Engine::Handle<Quor::PoolableScrollListView> _scrollListView;
    Engine::Handle<MissionElementView> _elementTemplate;
    Engine::Handle<Engine::Node> _emptyMessageObj;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    Quor::PoolableScrollList<MissionElementController> _elements;
};
