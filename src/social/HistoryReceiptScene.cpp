/*
 * Sets up the page of received missions on top of the shared mission page code, which fetches the
 * rows. The template step creates the component and fills its handles; Init then relies on them to
 * attach the button's click and bind the list.
 */
#include "social/HistoryReceiptScene.h"

#include "core/TextDefines.h"
#include "engine/scene/Node.h"
#include "social/MissionListScene.h"
#include "ui/CommonMenuWindow.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

SceneBase::SceneParamPtr HistoryReceiptScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          TextDefines::Mission::HistoryReceiptSceneTitle());
}

void HistoryReceiptScene::Init() {
    MissionPageBase::Init();
    // The click holds a handle, not this, so that a click after the page is gone finds null and
    // does nothing.
    Engine::Handle<HistoryReceiptScene> self(this);
    if (auto* button = _missionBtn.get())
        button->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickMission();
        });
    // No pruning here: received missions stay in the history.
    BindList();
}

void HistoryReceiptScene::OnClickMission() { sceneManager().JumpToScene<MissionListScene>(nullptr, true); }

void HistoryReceiptScene::VisitReferences(Engine::ReferenceVisitor& v) {
    MissionPageBase::VisitReferences(v);
    v(_missionBtn);
}

void HistoryReceiptScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    auto& page = root.AddComponent<HistoryReceiptScene>();
    // With right 0 and width 540 the button's centre lies 270 units in from the right edge, so it
    // takes the last 540 units of the bar.
    page._missionBtn = &TopBarButton(content, "MissionButton", TextDefines::Mission::MissionSceneTitle(),
                                     ScreenTemplates::HeaderBar, 0, 540);
    // The empty message is a template object only: the history shows none.
    BuildList(content, page);
}
