/*
 * Builds and runs a popup with a row of tabs, one profile form and a load button. Open packs the
 * caller's callback and canvas type into a parameter, InitWithParameter keeps them, and InitAsync
 * takes the slots from the cache and activates the first tab. A tab click ends in ShowData, which
 * refills the form from the slot with the tab's index. The load click ends in LoadData, which
 * passes the form's data to the callback.
 */
#include "editor/tools/ProfilePreviewPopup.h"

#include "collection/ProfileViewForOption.h"
#include "engine/scene/Node.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonButtonGroup.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ProfileViewForOption;
using Quor::ScreenTemplates;
using ST = ScreenTemplates;

void ProfilePreviewPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ST::Frame(root, false);
    auto& panel = ST::Panel(body, 1500, 1000, false, true);
    auto& popup = root.AddComponent<ProfilePreviewPopup>();
    popup._popupPanel.Reset(&panel);
    Engine::UiBuilder tabs = Engine::UiBuilder(panel.node()).Child("Tabs");
    tabs.Anchors({0.5f, 1}, {0.5f, 1}).Pos(0, -150).Size(1300, 80);
    popup._btnGroup.Reset(&Quor::NumberedProfileList::BuildTabs(tabs));
    Engine::UiBuilder form = Engine::UiBuilder(panel.node()).Child("ProfileView");
    form.Stretch(60, 150, 60, 210);
    popup._profileView.Reset(&ProfileViewForOption::BuildTemplate(form));
    popup._loadBtn.Reset(&ST::Button(panel.node(), "LoadButton", "読み込む", ST::Positive, 250, -420, 360, 100));
}

void ProfilePreviewPopup::Open(LoadCallback onLoadInfo, OpenCanvasType openCanvasType) {
    auto param = std::make_shared<SceneParam>();
    param->onLoadInfo = std::move(onLoadInfo);
    param->openCanvasType = openCanvasType;
    sceneManager().OpenPopup<ProfilePreviewPopup>(std::move(param));
}

void ProfilePreviewPopup::Init() {
    PopupScene::Init();
    // The click callbacks hold this handle instead of a bare pointer and check it when they run,
    // so a click that finds no popup does nothing.
    Engine::Handle<ProfilePreviewPopup> self(this);
    if (auto* group = _btnGroup.get()) {
        group->Init();
        _tabClicks = group->onClickButton.Subscribe([self](int index) {
            if (auto* popup = self.get()) popup->OnClickTab(index);
        });
    }
    if (auto* load = _loadBtn.get())
        load->SetOnClick([self] {
            if (auto* popup = self.get()) popup->OnClickLoadUserData();
        });
}

void ProfilePreviewPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    // With a parameter of another type the callback stays empty and the canvas type stays None;
    // the load button then just closes the popup.
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) {
        _onLoadInfo = param->onLoadInfo;
        _openCanvasType = param->openCanvasType;
    }
}

void ProfilePreviewPopup::InitAsync(std::function<void()> onComplete) {
    // The slots must be in place before a tab is shown, because ShowData ignores an index outside
    // the list, and while the list is empty that is every index.
    _profileInfos = Quor::NumberedProfileList::FromCache();
    if (auto* group = _btnGroup.get()) group->ActivateAtIndex(0);
    PopupScene::InitAsync(std::move(onComplete));
}

void ProfilePreviewPopup::ShowData(int index) {
    if (index < 0 || index >= static_cast<int>(_profileInfos.size())) return;
    if (auto* form = _profileView.get())
        form->Setup(_profileInfos[static_cast<std::size_t>(index)]->profile->GetFullSNSData(), false, true,
                    _openCanvasType);
}

void ProfilePreviewPopup::LoadData() {
    // The profile comes from the form, not from _profileInfos, and is handed over before Close.
    // Without a form or a callback the popup still closes.
    if (auto* form = _profileView.get(); form && _onLoadInfo) _onLoadInfo(form->GetData());
    Close();
}

void ProfilePreviewPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_btnGroup);
    v(_profileView);
    v(_loadBtn);
}
