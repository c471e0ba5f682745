/*
 * Lists the user's published designs and leads through publishing another. UpdateList fetches the
 * designs and rebuilds _elementList and _previewList together; both must keep the same order,
 * because OnClickElement finds an index in one and opens the other with it. Publishing is a chain
 * of callbacks from the slot chooser through the photo check, category and brands to the
 * confirmation, and its success leads back to UpdateList. The callbacks hold a Handle to the page
 * and test it, since the page may be gone when they run.
 */
#include "gallery/MyUploadDesignListScene.h"

#include <algorithm>

#include "api/services/DesignGalleryService.h"
#include "api/services/Services.h"
#include "card/model/CanvasManager.h"
#include "card/model/NameCardCache.h"
#include "card/model/NameCardManager.h"
#include "card/records/NameCardSaveData.h"
#include "collection/CardListTemplates.h"
#include "collection/PreviewNameCardPopup.h"
#include "core/AsyncOperationHelper.h"
#include "core/QuorDefines.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "editor/OpenCanvasPopup.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "gallery/DesignCategoryBrandPopup.h"
#include "gallery/DesignGalleryScene.h"
#include "gallery/GalleryHooks.h"
#include "gallery/UploadDesignConfirmPopup.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::CanvasManager;
using Quor::MyUploadDesignElementController;
using Quor::ScreenTemplates;
using Quor::ShieldManager;
using MyUploadDesign = TextDefines::MyUploadDesign;

SceneBase::SceneParamPtr MyUploadDesignListScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          MyUploadDesign::listSceneTitle());
}

void MyUploadDesignListScene::Init() {
    PageScene::Init();
    Engine::Handle<MyUploadDesignListScene> self(this);
    // bind is used only while Init runs, so it may capture by reference. The click handler inside
    // it outlives Init and therefore copies self and the member pointer.
    auto bind = [&](const Engine::Handle<CommonButton>& button, const std::string& text,
                    void (MyUploadDesignListScene::*handler)()) {
        if (CommonButton* b = button.get())
            b->SetText(text).SetOnClick([self, handler] {
                if (auto* page = self.get()) (page->*handler)();
            });
    };
    bind(_addDesignBtn, MyUploadDesign::addDesignBtn(), &MyUploadDesignListScene::OnClickAddDesign);
    bind(_profileBtn, MyUploadDesign::designProfileBtn(), &MyUploadDesignListScene::OnClickProfile);
    bind(_galleryBtn, MyUploadDesign::galleryBtn(), &MyUploadDesignListScene::OnClickGallery);
    // The list view gets _elementList itself, so later changes go through that object. The
    // callback repeats the count and the wiring for whatever views the list then has.
    if (auto* list = _listView.get(); list && _elementTemplate)
        list->Init(_elementList, *_elementTemplate, [self](Quor::ScrollableListViewBase&) {
            auto* page = self.get();
            if (!page) return;
            page->UpdateItemCount();
            page->WireViews();
        });
    // No answer has arrived yet, so the label starts with a count of 0.
    UpdateItemCount();
}

// The base initialisation waits for the first answer. UpdateList calls back after a failure as
// well, so a failed request does not hold up the opening; the list is then merely empty. If the
// page is gone, onComplete is still called, so that its caller is not left waiting.
void MyUploadDesignListScene::InitAsync(std::function<void()> onComplete) {
    Engine::Handle<MyUploadDesignListScene> self(this);
    UpdateList([self, onComplete] {
        if (auto* page = self.get())
            page->PageScene::InitAsync(onComplete);
        else if (onComplete)
            onComplete();
    });
}

void MyUploadDesignListScene::SceneStart() {
    PageScene::SceneStart();
    if (auto* list = _listView.get()) list->ReTileImmediate();
}

// Reads the count from _elementList, so it must run after each change of the list. With three
// designs and the limit of 10 the label reads "3 / 10".
void MyUploadDesignListScene::UpdateItemCount() {
    if (auto* label = _itemCountTxt.get())
        label->text(Quor::Core::StringFormat::Format(
            CountFormat, static_cast<std::int64_t>(_elementList.Count()),
            static_cast<std::int64_t>(QuorDefines::MY_UPLOAD_DESIGN_LIST_MAX_ITEM_COUNT)));
}

// Replaces the list with the server's answer. onComplete may be null, as after an upload, and is
// called on success and failure alike.
void MyUploadDesignListScene::UpdateList(std::function<void()> onComplete) {
    ShieldManager::ShowLoading();
    Engine::Handle<MyUploadDesignListScene> self(this);
    Quor::AsyncOperationHelper::Select(
        Quor::Services::Services::Get<Quor::Services::DesignGalleryService>()->GetDesignGalleryMyDesigns(),
        [self, onComplete](const auto& done) {
            // Comes before the page test, so the loading shield from ShowLoading is taken down
            // even when the page has closed meanwhile.
            ShieldManager::HideLoading();
            auto* page = self.get();
            const auto& answer = done->result();
            // On a failed or empty answer the block is skipped, and the page keeps the designs it
            // already shows.
            if (page && done->success() && answer) {
                auto& store = CanvasManager::Instance();
                // The flag lives in the CanvasManager instance, not in the page, so opening the
                // page again or reloading after an upload does not repeat the deletion.
                if (!store.didCheckUnuseUploadDesignFile) {
                    store.didCheckUnuseUploadDesignFile = true;
                    page->DeleteUnusedCopies(*answer);
                }
                Quor::PoolableScrollList<MyUploadDesignElementController>::Items controllers;
                // Both lists are filled in one loop, and a null design is left out of both. For
                // the designs A, null, B each list holds A at 0 and B at 1, which keeps an index
                // valid for either.
                page->_previewList.clear();
                if (answer->list)
                    for (const auto& design : *answer->list) {
                        if (!design) continue;
                        controllers.push_back(std::make_shared<MyUploadDesignElementController>(design));
                        page->_previewList.push_back({design->id.value_or(""),
                                                      Quor::NameCardManager::SavePathType::MyUploadCanvasPreview,
                                                      design->hasBothSides, true});
                    }
                page->_elementList.Reset(controllers);
                // Runs after Reset, because the click action belongs to the views and the list may
                // hold other views once its elements have changed.
                page->WireViews();
                page->UpdateItemCount();
            }
            if (onComplete) onComplete();
            // The request's own failure ends here: the chained operation reports success either
            // way.
            return Quor::AsyncOperation<>::Success();
        });
}

// Deletes the local copies whose design is not in the answer. The answer must be the user's full
// list, since a design missing from it counts as no longer published; a complete answer without
// designs leaves nothing to keep.
void MyUploadDesignListScene::DeleteUnusedCopies(const Quor::Model::Data::DesignListData& page) {
    // One answer decides what gets deleted: only a complete one (no further page) may.
    if (page.next && !page.next->empty()) return;
    // Holds file names rather than ids, built by the same GetFileName that names the stored files,
    // so the two can be compared directly.
    std::vector<std::string> kept;
    if (page.list)
        for (const auto& design : *page.list)
            if (design) kept.push_back(CanvasManager::GetFileName(design->id.value_or("")));
    for (const std::string& file : CanvasManager::GetFileNames(CanvasManager::SavePathType::UploadedCanvas)) {
        if (std::find(kept.begin(), kept.end(), file) != kept.end()) continue;
        // Cuts off ".canvas", which has 7 characters: a name of 33 characters leaves an id of 26.
        // A name of 7 characters or fewer gives an empty id, which also keeps the subtraction from
        // wrapping around.
        const std::string id = file.size() > 7 ? file.substr(0, file.size() - 7) : std::string();
        // Only the store's own "{ULID}.canvas" names: anything else there is not ours to judge.
        if (CanvasManager::GetFileName(id) != file ||
            !Quor::NameCardManager::IsValidId(id, Quor::NameCardManager::SavePathType::MyUploadCanvasPreview))
            continue;
        // The canvas and its preview image are stored separately under the same id, so both are
        // deleted together.
        CanvasManager::Delete(file, CanvasManager::SavePathType::UploadedCanvas);
        Quor::NameCardManager::Delete(id, Quor::NameCardManager::SavePathType::MyUploadCanvasPreview);
    }
}

// Gives the list's current views their click action. Calling it again only replaces the action, so
// it can run after every change without keeping track of views already wired.
void MyUploadDesignListScene::WireViews() {
    Engine::Handle<MyUploadDesignListScene> self(this);
    if (auto* list = _listView.get())
        for (auto* bound : list->GetAllView())
            if (auto* view = dynamic_cast<Quor::MyUploadDesignElementView*>(bound))
                view->SetClickAction([self](const auto& record) {
                    if (auto* page = self.get()) page->OnClickElement(record);
                });
}

// Opens the preview at the tapped design, with a visible element's rectangle as the origin.
// Without a visible element nothing opens.
void MyUploadDesignListScene::OnClickElement(const std::shared_ptr<Quor::Model::Data::DesignInfoData>& record) {
    auto* list = _listView.get();
    if (!list) return;
    Quor::MyUploadDesignElementView* first = nullptr;
    // The pool may also hold inactive views, so the search takes the first one that is active in
    // the hierarchy.
    for (auto* bound : list->GetAllView())
        if (auto* view = dynamic_cast<Quor::MyUploadDesignElementView*>(bound);
            view && view->node().activeInHierarchy()) {
            first = view;
            break;
        }
    if (!first) return;
    int index = 0;
    // Compares the pointers, not the ids: the view hands back the same record its controller
    // holds. A tap on the third design gives index 2, which is also its place in _previewList. A
    // record that is no longer in the list leaves the index at 0.
    for (int i = 0; i < _elementList.Count(); ++i)
        if (_elementList[i]->data == record) index = i;
    Engine::Handle<Engine::RectTransform> origin(&first->rectTransform());
    PreviewNameCardPopup::Open(true, origin, _previewList, index, nullptr);
}

// Starts the publishing chain. The file name travels through the callbacks by value, so the page
// stores no state for an upload that is given up halfway.
void MyUploadDesignListScene::OnClickAddDesign() {
    Engine::Handle<MyUploadDesignListScene> self(this);
    OpenCanvasPopup::OpenUploadCanvas([self](const std::string& fileName) {
        if (auto* page = self.get()) page->CheckAndChooseCategory(fileName);
    });
}

// Loads the chosen slot's canvas and refuses it when it uses a photo. The loading shield goes up
// once here, and each outcome must take it down once: unreadable does so for a failed load, the
// photo check for a loaded canvas.
void MyUploadDesignListScene::CheckAndChooseCategory(const std::string& fileName) {
    ShieldManager::ShowLoading();
    Engine::Handle<MyUploadDesignListScene> self(this);
    // Captures nothing, so it can still report the failure after the page is gone. It serves both
    // as the failure callback and for a load that delivers a null canvas.
    auto unreadable = [] {
        ShieldManager::HideLoading();
        MessagePopup::OpenOK(CanNotLoadMessage);
    };
    Quor::NameCardCache::LoadCanvasAsync(
        fileName, CanvasManager::GetFolderPath(CanvasManager::SavePathType::LocalCanvas),
        Quor::NameCardCache::RefObject(static_cast<Engine::Object*>(this)),
        [self, fileName, unreadable](Quor::CanvasManager::CanvasData canvas) {
            if (!canvas) return unreadable();
            canvas->CheckUseRawImageAsync([self, fileName](bool usesPhoto) {
                // Taken down before the page test and before any popup opens, so no path leaves
                // the shield up.
                ShieldManager::HideLoading();
                auto* page = self.get();
                if (!page) return;
                if (usesPhoto) {
                    MessagePopup::OpenOK(MyUploadDesign::canNotUploadCanvasPopTitle(),
                                         MyUploadDesign::canNotUploadCanvasPopMsg());
                    return;
                }
                // Nothing has been chosen yet on the first pass, hence the selected id of 0.
                page->ChooseCategory(fileName, 0);
            });
        },
        false, unreadable);
}

// selectedId is the category the popup starts with. Coming back from the brands passes the earlier
// choice, so a user who had picked category 3 finds 3 selected again.
void MyUploadDesignListScene::ChooseCategory(const std::string& fileName, std::int32_t selectedId) {
    Engine::Handle<MyUploadDesignListScene> self(this);
    DesignCategoryBrandPopup::OpenCategory(
        MyUploadDesign::categoryPopTitle(),
        [self, fileName](std::int32_t categoryId) {
            if (auto* page = self.get()) page->ChooseBrands(fileName, categoryId);
        },
        selectedId);
}

// The first callback goes on to the confirmation with the chosen brands; the second returns to the
// category choice and keeps the category.
void MyUploadDesignListScene::ChooseBrands(const std::string& fileName, std::int32_t categoryId) {
    Engine::Handle<MyUploadDesignListScene> self(this);
    DesignCategoryBrandPopup::OpenBrand(
        MyUploadDesign::brandPopTitle(),
        [self, fileName, categoryId](std::vector<std::int32_t> brandIds) {
            if (!self.get()) return;
            UploadDesignConfirmPopup::Open(fileName, categoryId, std::move(brandIds), [self] {
                if (auto* page = self.get()) page->OnUploadSuccess();
            });
        },
        [self, fileName, categoryId] {
            if (auto* page = self.get()) page->ChooseCategory(fileName, categoryId);
        });
}

// Closes the slot chooser that began the chain, then reports the success. The list is fetched
// again from the message's callback, so the new design comes from the server's answer and is not
// added by hand.
void MyUploadDesignListScene::OnUploadSuccess() {
    WindowScene::CloseWindow<OpenCanvasPopup>();
    Engine::Handle<MyUploadDesignListScene> self(this);
    MessagePopup::OpenOK(MyUploadDesign::uploadFinishPopTitle(), MyUploadDesign::uploadFinishPopMsg(), nullptr, false,
                         true, true, [self] {
                             if (auto* page = self.get()) page->UpdateList(nullptr);
                         });
}

// The call goes through the hook table, so the gallery does not depend on the profile screens. The
// entry must have been filled by then.
void MyUploadDesignListScene::OnClickProfile() { Quor::GalleryHooks::hooks().openProfileSlots(); }

void MyUploadDesignListScene::OnClickGallery() { sceneManager().JumpToScene<DesignGalleryScene>(nullptr, true); }

// The base class cannot know these handles, so a handle added to the template settings must be
// added here too.
void MyUploadDesignListScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_addDesignBtn);
    v(_profileBtn);
    v(_galleryBtn);
    v(_itemCountTxt);
    v(_noticeTxt);
    v(_listView);
    v(_elementTemplate);
}

// Builds the page's nodes and fills the handles that Init uses. The button texts stay empty here
// because Init sets them.
void MyUploadDesignListScene::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    using ST = ScreenTemplates;
    Engine::Node& area = ST::PageLayout(root);
    auto& page = root.AddComponent<MyUploadDesignListScene>();
    UiBuilder tools = UiBuilder(area).Child("Tools");
    tools.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos(0, -150).Size(0, 110);
    UiBuilder count = tools.Child("ItemCount");
    count.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(60, 0).Size(260, 80);
    page._itemCountTxt.Reset(&ST::Label(count.node(), "Label", "", 40, ST::Ink));
    page._addDesignBtn.Reset(&ST::Button(tools.node(), "AddDesignButton", "", ST::Positive, -200, 0, 420, 90));
    page._profileBtn.Reset(&ST::Button(tools.node(), "ProfileButton", "", ST::Negative, 300, 0, 300, 90));
    page._galleryBtn.Reset(&ST::Button(tools.node(), "GalleryButton", "", ST::Negative, 640, 0, 300, 90));
    UiBuilder notice = UiBuilder(area).Child("Notice");
    notice.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos(0, 20).Size(0, 90);
    page._noticeTxt.Reset(&ST::Label(notice.node(), "Label", MyUploadDesign::listSceneNotice(), 26, ST::Negative));
    // The tools begin 150 below the top of the area and are 110 high, so they end at 260; the
    // list's y of -270 leaves 10 below them. Its x of -850 is half the width of 1700.
    UiBuilder listArea = UiBuilder(area).Child("List");
    page._listView.Reset(
        &Quor::CardListTemplates::ScrollArea<Quor::PoolableScrollListView>(UiBuilder(listArea.node()), {1700, 440}));
    // Between the tools and the notice: over the tools, the list's viewport would take their taps.
    listArea.Anchors({0.5f, 1}, {0.5f, 1}).Pos(-850, -270);
    // Serves only as the pattern handed to the list in Init, so it is switched off and does not
    // appear on the page itself.
    Engine::Node& elementNode = Engine::Node::Create("ElementTemplate", &area);
    page._elementTemplate.Reset(&Quor::MyUploadDesignElementView::BuildTemplate(elementNode));
    elementNode.SetActive(false);
}
