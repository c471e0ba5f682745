#include "social/HistoryReceiptScene.h"

#include "content/DownloadImageManager.h"
#include "core/TextDefines.h"
#include "engine/scene/Node.h"
#include "engine/scene/UiBuilder.h"
#include "social/MissionListScene.h"
#include "ui/CommonMenuWindow.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::Services::MissionService;

SceneBase::SceneParamPtr HistoryReceiptScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          TextDefines::Mission::HistoryReceiptSceneTitle());
}

void HistoryReceiptScene::Init() {
    PageScene::Init();
    Engine::Handle<HistoryReceiptScene> self(this);
    if (auto* button = _missionBtn.get())
        button->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickMission();
        });
    if (auto* view = _scrollListView.get(); view && _elementTemplate.get()) view->Init(_elements, *_elementTemplate);
}

void HistoryReceiptScene::InitAsync(std::function<void()> onComplete) {
    Engine::Handle<HistoryReceiptScene> self(this);
    RequestList([self, onComplete] {
        if (auto* page = self.get()) page->PageScene::InitAsync(onComplete);
    });
}

void HistoryReceiptScene::SceneStart() {
    PageScene::SceneStart();
    if (auto* view = _scrollListView.get()) view->ReTileImmediate();
}

void HistoryReceiptScene::Format() {
    Quor::DownloadImageManager::ClearCache();
    PageScene::Format();
}

void HistoryReceiptScene::RequestList(std::function<void()> onComplete) {
    Engine::Handle<HistoryReceiptScene> self(this);
    MissionElementController::RequestMissions(
        MissionService::ListType::History,
        [self, onComplete](std::optional<MissionElementController::Missions> missions) {
            if (auto* page = self.get(); page && missions) {
                std::vector<std::shared_ptr<MissionElementController>> rows;
                for (auto& mission : *missions)
                    rows.push_back(std::make_shared<MissionElementController>(mission, true, nullptr));
                page->_elements.Reset(rows);
            }
            if (onComplete) onComplete();
        });
}

void HistoryReceiptScene::OnClickMission() { sceneManager().JumpToScene<MissionListScene>(nullptr, true); }

void HistoryReceiptScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_missionBtn);
    v(_scrollListView);
    v(_elementTemplate);
    v(_emptyMessageObj);
}

void HistoryReceiptScene::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    auto& page = root.AddComponent<HistoryReceiptScene>();
    page._missionBtn = &ScreenTemplates::Button(content, "MissionButton", TextDefines::Mission::MissionSceneTitle(),
                                                ScreenTemplates::HeaderBar, 590, 370, 540, 100);
    auto list = MissionElementView::BuildList(content, 150);
    page._scrollListView = list.view;
    page._elementTemplate = list.elementTemplate;
    // A template object only: the history has no empty message of its own.
    UiBuilder empty = UiBuilder(content).Child("EmptyMessage");
    empty.Stretch(0, 0, 0, 150).Active(false);
    page._emptyMessageObj = &empty.node();
}
