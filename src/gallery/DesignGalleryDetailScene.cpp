/*
 * Shows the designs of a gallery list as pages, with the publisher's profile, the like state and
 * the buttons for the current page. Two sets of data work together: _elementList holds one
 * controller per page, built by BuildPages, and _infoManager holds the designs and details shared
 * with the gallery. Each change of page goes through SetupCanvasDetail, which requests the details
 * and fills the form, side labels and like button from the answer. A download takes its design out
 * of both sets and moves to a neighbouring page. Answers arrive later, so callbacks test a handle
 * to the scene before they touch it.
 */
#include "gallery/DesignGalleryDetailScene.h"

#include <algorithm>

#include "api/services/DesignGalleryService.h"
#include "api/services/Services.h"
#include "card/model/CanvasManager.h"
#include "card/model/NameCardManager.h"
#include "collection/CardIdViewPopup.h"
#include "collection/DesignGalleryProfileElementForOption.h"
#include "collection/NameCardDetailSceneBase.h"
#include "collection/ProfileViewForOption.h"
#include "core/AsyncOperationHelper.h"
#include "core/TextDefines.h"
#include "editor/CreateModeSelectScene.h"
#include "editor/DownloadCanvasPopup.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "gallery/DesignGalleryScene.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorColor.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::DesignInfoManager;
using Quor::ScreenTemplates;
using Quor::ShieldManager;
using DesignGallery = TextDefines::DesignGallery;

namespace {

// The pager and the element template both take this size and have to agree on it.
constexpr Engine::Vector2 PageSize{1100, 700};

std::shared_ptr<Quor::Services::DesignGalleryService> Service() {
    return Quor::Services::Services::Get<Quor::Services::DesignGalleryService>();
}

} // namespace

SceneBase::SceneParamPtr DesignGalleryDetailScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          DesignGallery::DetailSceneTitle());
}

void DesignGalleryDetailScene::Init() {
    PageScene::Init();
    Engine::Handle<DesignGalleryDetailScene> self(this);
    if (auto* pager = _pagerView.get()) {
        pager->SetOnChangePageCallback([self](int page) {
            if (auto* detail = self.get()) detail->OnChangePage(page);
        });
        if (auto* element = _elementViewTemplate.get()) pager->Init(_elementList, *element);
    }
    // Each button gets the same wrapper around its handler, so the tests for a live scene and an
    // existing page stand in one place.
    auto bind = [&](const Engine::Handle<CommonButton>& button, void (DesignGalleryDetailScene::*handler)()) {
        if (CommonButton* b = button.get())
            b->SetOnClick([self, handler] {
                // With no pages the pager can still report index 0; 0 < 0 is false, so the press
                // is ignored.
                auto* detail = self.get();
                // Every button acts on a page that is there.
                if (detail && detail->currentPageIndex() < detail->pageCount()) (detail->*handler)();
            });
    };
    bind(_previewBtn, &DesignGalleryDetailScene::OnClickPreview);
    bind(_idBtn, &DesignGalleryDetailScene::OnClickNameCardId);
    bind(_otherDesignBtn, &DesignGalleryDetailScene::OnClickOtherDesign);
    bind(_goodBtn, &DesignGalleryDetailScene::OnClickGood);
    bind(_downloadBtn, &DesignGalleryDetailScene::OnClickDownload);
    bind(_reversBtn, &DesignGalleryDetailScene::OnClickRevers);
}

void DesignGalleryDetailScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A missing or foreign parameter is replaced by a default one, so the reads of _param below do
    // not meet a null pointer.
    if (!_param) _param = std::make_shared<SceneParam>();
    // The scene works on one list throughout, the pickup designs or all designs; BackScene hands
    // both managers back.
    _infoManager = _param->isPickup ? _param->pickupInfoManager : _param->allInfoManager;
}

// The pages must exist before the pager can go to the target, and the pager must stand on it
// before SetupCanvasDetail, which works on the current page. The base class goes on only after the
// details have arrived, with the loading shield up until then.
void DesignGalleryDetailScene::InitAsync(std::function<void()> onComplete) {
    if (_infoManager) BuildPages(_infoManager->designInfoDatas);
    if (auto* pager = _pagerView.get()) pager->GoToPage(_param ? _param->targetIndex : 0, true);
    Engine::Handle<DesignGalleryDetailScene> self(this);
    ShieldManager::ShowLoading();
    SetupCanvasDetail([self, onComplete] {
        ShieldManager::HideLoading();
        // If the scene has gone meanwhile, onComplete is still called, so that whoever waits for
        // it can go on.
        if (auto* detail = self.get())
            detail->PageScene::InitAsync(onComplete);
        else if (onComplete)
            onComplete();
    });
}

void DesignGalleryDetailScene::SceneStart() {
    PageScene::SceneStart();
    if (auto* pager = _pagerView.get()) pager->ReTileImmediate();
}

void DesignGalleryDetailScene::BuildPages(const DesignInfoManager::Designs& designs) {
    // All controllers share this one copy of the list and know their place in it by index. Designs
    // added to or removed from the manager's list later do not reach it, so a removal needs a new
    // BuildPages. The copy holds pointers: the records themselves are shared with the manager.
    auto array = std::make_shared<const std::vector<Design>>(designs);
    Quor::PoolableScrollList<Quor::PoolableNameCardDetailElementController>::Items controllers;
    Engine::Handle<DesignGalleryDetailScene> self(this);
    for (std::size_t i = 0; i < array->size(); ++i) {
        auto controller = std::make_shared<Controller>();
        controller->Init(Controller::DataArray(array), static_cast<int>(i), [self](int index) {
            if (auto* detail = self.get()) detail->OnPreviewClose(index);
        });
        controllers.push_back(std::move(controller));
    }
    _elementList.Reset(controllers);
}

int DesignGalleryDetailScene::currentPageIndex() {
    auto* pager = _pagerView.get();
    return pager ? pager->pageIndex() : 0;
}

DesignGalleryDetailScene::Controller* DesignGalleryDetailScene::CurrentController() {
    // The index comes from the pager and the count from the list, so the two are checked against
    // each other. On an empty list the result is null, and the callers must test for that.
    const int index = currentPageIndex();
    if (index < 0 || index >= _elementList.Count()) return nullptr;
    return dynamic_cast<Controller*>(_elementList[index].get());
}

DesignGalleryDetailScene::Design DesignGalleryDetailScene::CurrentRecord() {
    Controller* ctrl = CurrentController();
    if (!ctrl) return nullptr;
    // The detailed record is preferred; until it is loaded, the entry from the list that the page
    // was built with stands in.
    if (_infoManager)
        if (auto detail = _infoManager->GetDetailData(ctrl->id)) return detail;
    return ctrl->data;
}

// Fills everything around the page from the details of the current design. The caller's onComplete
// runs on every path, because callers use it to take down their loading shield.
void DesignGalleryDetailScene::SetupCanvasDetail(std::function<void()> onComplete) {
    Controller* ctrl = CurrentController();
    if (!ctrl || !_infoManager) {
        if (onComplete) onComplete();
        return;
    }
    Engine::Handle<DesignGalleryDetailScene> self(this);
    // A weak pointer, because BuildPages may replace the controllers while the request runs. The
    // answer for a page that was dropped then finds nothing to lock and changes nothing on screen.
    std::weak_ptr<Controller> page = std::static_pointer_cast<Controller>(_elementList[currentPageIndex()]);
    // The second argument is true just when the caller gave no callback; the callers that give one
    // show the loading shield themselves.
    _infoManager->RequestDetailData(ctrl->id, !onComplete, [self, page, onComplete](Design detail) {
        auto* scene = self.get();
        auto live = page.lock();
        if (scene && live) {
            // Without details the list entry is used, and without a profile in either case an
            // empty one, so the form is always set up anew and does not keep the previous
            // publisher's data.
            const Design record = detail ? detail : live->data;
            auto profile = record && record->profile ? record->profile.shared()
                                                     : Quor::Model::Data::ProfileInfoData::GetEmptyData();
            if (auto* form = scene->_profileView.get()) {
                form->Setup(profile->GetFullSNSData(), false, true, OpenCanvasType::None,
                            scene->_profileRowTemplate.get());
                form->ScrollToTop();
            }
            if (auto* flip = scene->_reversBtn.get()) flip->SetButtonEnable(live->hasBothSides);
            // The side comes from the controller, which keeps it per page: a page that was turned
            // over gets the matching label when the user returns to it.
            scene->SetSideLabels(live->isFrontSideA);
            scene->SetGoodButtonState(record);
        }
        // Stands outside the test above, so it runs even if the scene or page has gone.
        if (onComplete) onComplete();
    });
}

void DesignGalleryDetailScene::SetSideLabels(bool showingSideA) {
    if (auto* front = _frontSide.get()) front->SetActive(showingSideA);
    if (auto* back = _backSide.get()) back->SetActive(!showingSideA);
}

// Accepts a null record and a record without a like flag: both show as not liked, and a null
// record gives the count "0".
void DesignGalleryDetailScene::SetGoodButtonState(const Design& record) {
    const bool liked = record && record->liked.value_or(false);
    if (auto* icon = _goodIcon.get())
        icon->color(liked ? Quor::QuorColor::common().likeIconPink : Quor::QuorColor::common().likeIconGray);
    if (auto* button = _goodBtn.get()) {
        if (liked)
            button->LockActivateImage();
        else
            button->UnlockActivateImage();
    }
    if (auto* count = _goodCountText.get()) count->text(record ? record->likeCountString() : std::string("0"));
}

void DesignGalleryDetailScene::OnChangePage(int pageIndex) {
    // With 20 pages, reaching index 19 loads the next part of the list, provided there is more. On
    // an earlier page only the details are requested.
    if (pageIndex == pageCount() - 1 && _infoManager && _infoManager->HasNextData()) {
        Engine::Handle<DesignGalleryDetailScene> self(this);
        ShieldManager::ShowLoading();
        // The designs loaded here are the gallery's to list: the pages stay as built.
        _infoManager->NextLoad([self](DesignInfoManager::Designs) {
            auto* detail = self.get();
            if (!detail) {
                ShieldManager::HideLoading();
                return;
            }
            // The shield stays up through both requests, one after the other, and comes down when
            // the details are in.
            detail->SetupCanvasDetail([] { ShieldManager::HideLoading(); });
        });
        return;
    }
    SetupCanvasDetail(nullptr);
}

void DesignGalleryDetailScene::OnClickGood() {
    Controller* ctrl = CurrentController();
    if (!ctrl || !_infoManager) return;
    // Only a design whose details are loaded can be liked, since the like flag and count to change
    // are those of the detailed record. Before that, the press does nothing.
    Design record = _infoManager->GetDetailData(ctrl->id);
    if (!record) return;
    // Taken before the request, as it decides three things that must agree: which request is sent,
    // the new flag and the direction of the count. Not liked with 12 likes becomes liked with 13;
    // a second press sends the delete and returns to 12.
    const bool liked = record->liked.value_or(false);
    ShieldManager::ShowLoading();
    auto request = liked ? Service()->DeleteDesignGalleryDesignsDesignIdLike(ctrl->id)
                         : Service()->PutDesignGalleryDesignsDesignIdLike(ctrl->id);
    Engine::Handle<DesignGalleryDetailScene> self(this);
    Quor::AsyncOperationHelper::Select(std::move(request), [self, record, liked](const auto& done) {
        ShieldManager::HideLoading();
        if (done->success()) {
            // The record changes only after the server has accepted the request, and also when the
            // scene has gone by then.
            record->liked = !liked;
            record->likeCount += liked ? -1 : 1;
            // The user may have turned the page during the request; the button is redrawn only if
            // it still belongs to this record.
            if (auto* detail = self.get())
                if (detail->CurrentRecord() == record) detail->SetGoodButtonState(record);
        }
        return Quor::AsyncOperation<>::Success();
    });
}

void DesignGalleryDetailScene::OnClickDownload() {
    Controller* ctrl = CurrentController();
    if (!ctrl) return;
    // The design is fixed at the press and carried through both callbacks, so the popup and the
    // download keep to it whatever page is current later.
    Design design = ctrl->data;
    Engine::Handle<DesignGalleryDetailScene> self(this);
    DownloadCanvasPopup::Open(
        [self, design](bool heldDesign, const std::string& fileName) {
            ShieldManager::ShowLoading();
            Quor::CanvasManager::Instance().DownloadDesign(design->id.value_or(""), fileName,
                                                           [self, design, heldDesign](bool ok) {
                                                               ShieldManager::HideLoading();
                                                               // After a failed download the design stays in the
                                                               // list and the popup stays open.
                                                               if (!ok) return;
                                                               if (auto* detail = self.get())
                                                                   detail->OnDownloaded(design, heldDesign);
                                                           });
        },
        DownloadCanvasPopup::PopupMode::Save);
}

// Follows a successful download. The page's index is looked up first, while the old pages still
// exist; then the design leaves the manager and the pages, its temporary data is deleted, and the
// popup gives way to the closing message.
void DesignGalleryDetailScene::OnDownloaded(const Design& design, bool heldDesign) {
    const std::string id = design->id.value_or("");
    int removedIndex = -1;
    // Pages are matched by the record's pointer, not by id. If no page holds the design, the index
    // stays -1 and the pages are not rebuilt.
    for (int i = 0; i < _elementList.Count(); ++i)
        if (auto* page = dynamic_cast<Controller*>(_elementList[i].get()); page && page->data == design)
            removedIndex = i;
    // The manager's list is used by the gallery after BackScene and by MoveAfterRemoval to rebuild
    // the pages, so the design must leave it as well.
    if (_infoManager) _infoManager->RemoveDesign(design);
    if (removedIndex >= 0) {
        // The other pages are rebuilt over the remaining designs: their indices and preview list
        // would still count the one that went.
        DesignInfoManager::Designs remaining;
        for (int i = 0; i < _elementList.Count(); ++i)
            if (auto* page = dynamic_cast<Controller*>(_elementList[i].get()); page && i != removedIndex)
                remaining.push_back(page->data);
        // If B goes from pages A, B and C, the new pages are A at 0 and C at 1, both sharing a
        // list of two.
        BuildPages(remaining);
    }
    Quor::CanvasManager::DeleteById(id, Quor::CanvasManager::SavePathType::TempCanvas);
    Quor::NameCardManager::Delete(id, Quor::NameCardManager::SavePathType::TempCanvasPreview);
    WindowScene::CloseWindow<DownloadCanvasPopup>();

    auto dialog = MessagePopup::SetParameter(DesignGallery::FinishDownloadCanvasPopTitle(),
                                             heldDesign ? DesignGallery::FinishDownloadCanvasOverwritePopMsg()
                                                        : DesignGallery::FinishDownloadCanvasPopMsg(),
                                             MessagePopup::ButtonType::Ok, nullptr);
    // The second button leads to the mode selection for a new design, with the flag set that asks
    // for its download popup to open.
    dialog->SetButton2(
        MessagePopup::ButtonType::Yes,
        [] {
            auto param = std::make_shared<CreateModeSelectScene::SceneParam>();
            param->isOpenDownloadCanvasPopup = true;
            Quor::Core::Scene::QuorSceneManager::Instance().ChangeScene<CreateModeSelectScene>(param);
        },
        true, DesignGallery::NewDesignButton());
    MessagePopup::Open(dialog);
    // The page moves on behind the message. An index of -1, for a design without a page, is raised
    // to 0 here.
    MoveAfterRemoval(std::max(removedIndex, 0));
}

void DesignGalleryDetailScene::MoveAfterRemoval(int removedIndex) {
    // The page before the removed one is shown next: after 3 was removed, page 2; after 0, page 0
    // again, which now holds the design that followed.
    const int previous = std::max(removedIndex - 1, 0);
    if (pageCount() > 0) {
        if (auto* pager = _pagerView.get()) pager->GoToPage(previous, false);
        // Requested directly, because the index can be the same as before, as with page 0,
        // although another design now stands there.
        SetupCanvasDetail(nullptr);
        return;
    }
    if (!_infoManager) {
        BackScene();
        return;
    }
    Engine::Handle<DesignGalleryDetailScene> self(this);
    // The last loaded page has gone, but the list may go on. The pages are built again from all
    // the manager holds after loading; if that is nothing, the scene returns to the gallery.
    _infoManager->NextLoad([self, previous](DesignInfoManager::Designs) {
        auto* detail = self.get();
        if (!detail) return;
        detail->BuildPages(detail->_infoManager->designInfoDatas);
        if (detail->pageCount() == 0) {
            detail->BackScene();
            return;
        }
        if (auto* pager = detail->_pagerView.get()) pager->GoToPage(previous, false);
        detail->SetupCanvasDetail(nullptr);
    });
}

void DesignGalleryDetailScene::OnClickRevers() {
    Controller* ctrl = CurrentController();
    if (!ctrl) return;
    // The labels are set for the side about to appear, so the flag is read and negated before Swap
    // turns the page.
    SetSideLabels(!ctrl->isFrontSideA);
    ctrl->Swap();
}

void DesignGalleryDetailScene::OnClickPreview() {
    if (Controller* ctrl = CurrentController()) ctrl->ShowFrontPreview();
}

void DesignGalleryDetailScene::OnClickNameCardId() {
    if (Controller* ctrl = CurrentController())
        CardIdViewPopup::Open(std::make_shared<CardIdViewPopup::SceneParam>(ctrl->id));
}

void DesignGalleryDetailScene::OnClickOtherDesign() {
    if (Controller* ctrl = CurrentController()) DesignGalleryScene::OpenWithUserId(ctrl->data->userId);
}

void DesignGalleryDetailScene::OnPreviewClose(int index) {
    // The preview reports the index it was closed on, and the pager goes to that page. The index
    // counts in the list shared by the controllers, which is why BuildPages must renew the pages
    // and that list together.
    if (auto* pager = _pagerView.get()) pager->GoToPage(index, false);
}

// Both managers and the chosen list go back to the gallery, which can go on with the designs
// already loaded and changed here. The current design's id goes along if there is a page; after
// the last one was removed, the id is left at its default.
void DesignGalleryDetailScene::BackScene() {
    auto param = std::make_shared<DesignGalleryScene::SceneParam>();
    if (_param) {
        param->allInfoManager = _param->allInfoManager;
        param->pickupInfoManager = _param->pickupInfoManager;
        param->isPickup = _param->isPickup;
    }
    if (Controller* ctrl = CurrentController()) param->showingDesignId = ctrl->id;
    sceneManager().JumpToScene<DesignGalleryScene>(param);
}

void DesignGalleryDetailScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_profileView);
    v(_profileRowTemplate);
    v(_previewBtn);
    v(_idBtn);
    v(_otherDesignBtn);
    v(_goodBtn);
    v(_goodIcon);
    v(_goodCountText);
    v(_downloadBtn);
    v(_reversBtn);
    v(_frontSide);
    v(_backSide);
    v(_pagerView);
    v(_elementViewTemplate);
}

void DesignGalleryDetailScene::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    using ST = ScreenTemplates;
    Engine::Node& area = ST::PageLayout(root);
    auto& page = root.AddComponent<DesignGalleryDetailScene>();
    page._pagerView.Reset(&NameCardDetailSceneBase::BuildPager(area, PageSize, -900, PageSize.y / 2 + 30));
    Engine::Node& elementNode = Engine::Node::Create("ElementTemplate", &area);
    page._elementViewTemplate.Reset(
        &Quor::PoolableGalleryNameCardDetailElementView::BuildTemplate(elementNode, PageSize));
    // Only a pattern for the pager's pages, so it must not show itself.
    elementNode.SetActive(false);

    // Both labels take the same place, and SetSideLabels shows one at a time; the back label
    // therefore starts hidden. They take no taps, so they do not block what lies under them.
    auto side = [&](const char* name, const std::string& text) -> Engine::Node& {
        UiBuilder label = UiBuilder(area).Child(name);
        label.Pos(-750, 420).Size(160, 60);
        ST::Fill(label.node(), ST::Positive).raycastTarget(false);
        ST::Label(label.node(), "Label", text, 32, Engine::Color::white());
        return label.node();
    };
    page._frontSide.Reset(&side("FrontSide", "表"));
    page._backSide.Reset(&side("BackSide", "裏"));
    page._backSide->SetActive(false);

    UiBuilder form = UiBuilder(area).Child("ProfileView");
    form.Pos(560, 150).Size(700, 520);
    page._profileView.Reset(&Quor::ProfileViewForOption::BuildTemplate(form));
    page._profileRowTemplate.Reset(
        &Quor::DesignGalleryProfileElementForOption::Build(form.node(), "PublisherRowTemplate"));

    // x is the left edge of the next button, while the button is placed by its centre. The first,
    // 200 wide, has its centre at -800 + 100 = -700 and moves x to -580, a gap of 20 included; the
    // second then stands at -480. The order of the calls is thus the order on screen, and a
    // changed width shifts all buttons after it.
    float x = -800;
    auto button = [&](const char* name, const std::string& text, Engine::Handle<CommonButton>& handle, float w) {
        handle.Reset(&ST::Button(area, name, text, ST::Negative, x + w / 2, -400, w, 90));
        x += w + 20;
    };
    button("PreviewButton", "拡大", page._previewBtn, 200);
    button("ReversButton", "裏返す", page._reversBtn, 200);
    button("IdButton", "デザインID", page._idBtn, 240);
    button("OtherDesignButton", "この人のデザイン", page._otherDesignBtn, 320);
    button("GoodButton", "いいね", page._goodBtn, 260);
    // The icon and the count are children of the like button, so the button must have been made
    // before this. The icon hangs on its left edge and the count on its right edge, 10 inside.
    UiBuilder icon = UiBuilder(page._goodBtn->node()).Child("GoodIcon");
    icon.Anchors({0, 0.5f}, {0, 0.5f}).Pos(30, 0).Size(36, 36);
    page._goodIcon.Reset(&ST::Fill(icon.node(), Quor::QuorColor::common().likeIconGray));
    // The icon lies over the button and must let the taps through to it.
    page._goodIcon->raycastTarget(false);
    UiBuilder count = UiBuilder(page._goodBtn->node()).Child("GoodCount");
    count.Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(-10, 0).Size(110, 60);
    page._goodCountText.Reset(&ST::Label(count.node(), "Label", "0", 28, Engine::Color::white()));
    button("DownloadButton", "ダウンロード", page._downloadBtn, 320);
    page._downloadBtn->SetTextColor(Engine::Color::white());
}
