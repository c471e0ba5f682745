/*
 * Builds the page and binds its widgets, then runs it from one list of slots held in memory. Data
 * comes in through Apply, either from the scene parameter or from the cache, and ShowData copies
 * the chosen slot into the form. Edits live only in the form until a save succeeds; CheckHasSaved
 * finds them by comparing form and slot, so the slot must be updated after each save. The chosen
 * icon is held apart from the slots and goes out after a successful slot save. Callbacks hold a
 * Handle to the page and do nothing to it once it is gone.
 */
#include "social/NameCardDescriptionInfoScene.h"

#include "collection/CollectionHooks.h"
#include "collection/ProducerIcon.h"
#include "collection/ProfileSaveButton.h"
#include "collection/ProfileViewForOption.h"
#include "content/MasterDataManager.h"
#include "content/UserDataManager.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "social/ExportProfileOverwritePopup.h"
#include "ui/CommonButton.h"
#include "ui/CommonButtonGroup.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::ScreenTemplates;
using Quor::Model::Data::MasterDataManager;
using Quor::Model::Data::UserDataManager;
using ST = ScreenTemplates;

namespace {

// Passed to each show and hide of the loading shield on this page.
constexpr float ShieldFade = 0.2f;

} // namespace

// Lays out the page and binds the handles that the other methods work through. No listener is
// attached here: Init does that, so a button added here needs its click handler there.
void NameCardDescriptionInfoScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& content = ST::PageLayout(root);
    auto& page = root.AddComponent<NameCardDescriptionInfoScene>();
    Engine::UiBuilder tabs = Engine::UiBuilder(content).Child("Tabs");
    tabs.Anchors({0.5f, 1}, {0.5f, 1}).Pos(-200, -200).Size(1300, 80);
    page._btnGroup.Reset(&Quor::NumberedProfileList::BuildTabs(tabs));
    Engine::UiBuilder form = Engine::UiBuilder(content).Child("ProfileView");
    // As wide as the form's rows (their account buttons end at its right edge), left of the icon column.
    form.Anchors({0, 0}, {1, 1}).Stretch(40, 60, 400, 260);
    page._profileView.Reset(&Quor::ProfileViewForOption::BuildTemplate(form));

    // The icon sits in a frame, so that a producer without an icon still sees where it goes.
    Engine::UiBuilder frame = Engine::UiBuilder(content).Child("ProducerIconFrame");
    // The frame is 12 units larger than the ground and the icon, which leaves a border of (212 -
    // 200) / 2 = 6 units on each side when they are centred on each other. Frame and icon are
    // siblings at the same position, so moving one means moving the other.
    frame.Pos(700, 250).Size(212, 212);
    ST::Fill(frame.node(), ST::HeaderBar).raycastTarget(false);
    Engine::UiBuilder ground = frame.Child("Ground");
    ground.Size(200, 200);
    ST::Fill(ground.node(), ST::PanelTitle).raycastTarget(false);
    Engine::UiBuilder icon = Engine::UiBuilder(content).Child("ProducerIcon");
    icon.Pos(700, 250).Size(200, 200);
    auto& producer = icon.Add<Quor::ProducerIcon>();
    producer._icon.Reset(&icon.Add<Engine::Image>());
    page._producerIcon.Reset(&producer);
    Engine::UiBuilder caption = Engine::UiBuilder(content).Child("UserIdCaption");
    caption.Pos(700, 115).Size(400, 40);
    ST::Label(caption.node(), "Label", TextDefines::NameCard::profileUserId(), 26, ST::Negative);
    Engine::UiBuilder user = Engine::UiBuilder(content).Child("UserId");
    user.Pos(700, 70).Size(400, 50);
    // Empty until Apply writes the user id into it.
    page._userId.Reset(&ST::Label(user.node(), "Label", "", 34, ST::Ink));
    page._iconChangeBtn.Reset(
        &ST::Button(content, "IconChangeButton", "アイコン変更", ST::HeaderBar, 700, -40, 360, 100));
    page._copyBtn.Reset(&ST::Button(content, "CopyButton", "一括コピー", ST::HeaderBar, 700, -170, 360, 100));
    Engine::UiBuilder save = Engine::UiBuilder(content).Child("SaveButton");
    save.Pos(700, -330).Size(360, 110);
    ST::Fill(save.node(), ST::Positive);
    // The caption is left empty here; Init supplies the text through SetText.
    ST::Label(save.node(), "Label", "", 40, Engine::Color::white());
    save.node().AddComponent<Engine::Button>();
    page._saveBtn.Reset(&save.Add<Quor::ProfileSaveButton>());
}

// Takes what the cache holds and leaves the rest at the defaults of Param: without a profile list
// the slots stay empty, to be filled up in Apply, and without user data the icon id is 0 and the
// user id is an empty text.
std::shared_ptr<NameCardDescriptionInfoScene::Param> NameCardDescriptionInfoScene::ParamFromCache() {
    auto param = std::make_shared<Param>();
    // Both the holder and the list inside it may be null. The list is copied, so filling it up
    // later does not change the size of the cached one.
    if (auto list = UserDataManager::profileList(); list && list->list) param->numberedProfiles = *list->list;
    if (auto user = UserDataManager::userInfo()) {
        param->iconId = user->iconId;
        param->userId = std::to_string(user->id);
    }
    return param;
}

void NameCardDescriptionInfoScene::Open() {
    sceneManager().ChangeScene<NameCardDescriptionInfoScene>(ParamFromCache());
}

// Works in place, so Apply can pass its own member.
void NameCardDescriptionInfoScene::FillNumberedProfileInfoData(Slots& list) {
    list = Quor::NumberedProfileList::Fill(list);
}

SceneBase::SceneParamPtr NameCardDescriptionInfoScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          TextDefines::OptionMenu::descriptionInfoText());
}

// Wires the widgets before any data arrives. The callbacks can be called after the page has been
// closed, so each one asks its Handle for the page again and stops when it gets null.
void NameCardDescriptionInfoScene::Init() {
    PageScene::Init();
    Engine::Handle<NameCardDescriptionInfoScene> self(this);
    if (auto* group = _btnGroup.get()) {
        group->Init();
        _tabClicks = group->onClickButton.Subscribe([self](int index) {
            if (auto* page = self.get()) page->OnClickTab(index);
        });
    }
    if (auto* save = _saveBtn.get()) {
        save->SetText(TextDefines::Common::save());
        save->SetProfileView(_profileView.get(), [self](std::shared_ptr<ProfileInfoData> profile) {
            if (auto* page = self.get()) page->OnSaveProfile(std::move(profile));
        });
    }
    if (auto* copy = _copyBtn.get())
        copy->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickCopyBtn();
        });
    if (auto* icon = _iconChangeBtn.get())
        icon->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickIconChangeBtn();
        });
}

// A null parameter and one of another type both come out of the cast as null, and then the cached
// data is used. Apply therefore never receives null from here.
void NameCardDescriptionInfoScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<Param>(sceneParam);
    Apply(param ? param : ParamFromCache());
}

// An empty list shows that Apply has not run yet, because the fill step in Apply leaves five
// slots. The data is applied before the base class receives onComplete, so the page is filled
// before completion can be reported.
void NameCardDescriptionInfoScene::InitAsync(std::function<void()> onComplete) {
    // Opened by a link, without a parameter (the scene manager then skips InitWithParameter): the
    // cached data, as Open gives it.
    if (_numberedProfiles.empty()) Apply(ParamFromCache());
    PageScene::InitAsync(std::move(onComplete));
}

// Takes over a whole parameter, which must not be null, and starts on the first tab. The list has
// to be stored and filled up before ShowData reads it, and the save button is checked last, when
// the form already holds slot 0.
void NameCardDescriptionInfoScene::Apply(const std::shared_ptr<Param>& param) {
    _numberedProfiles = param->numberedProfiles;
    FillNumberedProfileInfoData(_numberedProfiles);
    if (auto* user = _userId.get()) user->text(param->userId);
    _producerIconId = param->iconId;
    if (auto* icon = _producerIcon.get()) icon->SetUpUserIconByIconId(_producerIconId);
    ShowData(0);
    if (auto* group = _btnGroup.get()) group->ChangeActiveButton(0);
    if (auto* save = _saveBtn.get()) save->CheckAbleSave();
}

// Makes a slot the current one and loads it into the form, which discards whatever was typed
// there; callers that care ask CheckHasSaved first. An index outside the list changes nothing:
// with five slots 0 to 4 are taken, while -1 and 5 leave both the form and _selectTabIndex as they
// were.
void NameCardDescriptionInfoScene::ShowData(int index) {
    if (index < 0 || index >= static_cast<int>(_numberedProfiles.size())) return;
    _selectTabIndex = index;
    if (auto* form = _profileView.get())
        form->Setup(_numberedProfiles[static_cast<std::size_t>(index)]->profile->GetFullSNSData(), true, true,
                    OpenCanvasType::None);
}

// Compares the form with the slot in memory, not with the server. With no slots or no form there
// is nothing to lose, so the answer is true. The producer icon takes no part, so a newly chosen
// icon alone does not raise the question about unsaved edits.
bool NameCardDescriptionInfoScene::CheckHasSaved() const {
    if (_numberedProfiles.empty()) return true;
    auto* form = _profileView.get();
    if (!form) return true;
    const auto& slot = _numberedProfiles[static_cast<std::size_t>(_selectTabIndex)];
    return slot->profile->Equals(form->GetData().get());
}

// Switches at once when nothing is unsaved. Otherwise _selectTabIndex keeps the old tab until the
// user agrees: agreeing loads the new slot over the edits, while refusing leaves the form alone
// and sets the highlight back to the tab still shown. Moving from tab 1 to 3 and refusing thus
// activates button 1 again.
void NameCardDescriptionInfoScene::OnClickTab(int index) {
    if (CheckHasSaved()) {
        ShowData(index);
        return;
    }
    Engine::Handle<NameCardDescriptionInfoScene> self(this);
    MessagePopup::Open(
        TextDefines::NameCard::unsavedPopupTitle(), TextDefines::NameCard::unsavedMessage(),
        [self, index] {
            auto* page = self.get();
            if (!page) return;
            page->ShowData(index);
            if (auto* save = page->_saveBtn.get()) save->CheckAbleSave();
        },
        [self] {
            auto* page = self.get();
            if (!page) return;
            if (auto* group = page->_btnGroup.get()) group->ChangeActiveButton(page->_selectTabIndex);
        });
}

// Agreeing goes back directly through BackScene, since asking CheckHasSaved again would find the
// same edits. Refusing needs no callback, because nothing has changed yet.
void NameCardDescriptionInfoScene::OnPressAndroidBackKey() {
    if (CheckHasSaved()) {
        PageScene::OnPressAndroidBackKey();
        return;
    }
    Engine::Handle<NameCardDescriptionInfoScene> self(this);
    MessagePopup::Open(TextDefines::NameCard::unsavedPopupTitle(), TextDefines::NameCard::unsavedMessage(), [self] {
        if (auto* page = self.get()) page->BackScene();
    });
}

// Sends the form's profile for the current slot. The loading shield shown here stays up across
// both requests, so each way out must hide it once: the failure branch below, or SaveIconIfChanged
// after a success.
void NameCardDescriptionInfoScene::OnSaveProfile(std::shared_ptr<ProfileInfoData> profile) {
    if (!profile) return;
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Handle<NameCardDescriptionInfoScene> self(this);
    // Fixed now, so that the answer is stored in the slot that was sent, whichever tab is current
    // when it arrives.
    const int number = _selectTabIndex;
    UserDataManager::UpdateProfile(number, profile, [self, number, profile](bool ok) {
        auto* page = self.get();
        if (!ok || !page || number >= static_cast<int>(page->_numberedProfiles.size())) {
            // The central error handling has shown its dialog.
            Quor::ShieldManager::HideLoading(ShieldFade);
            return;
        }
        MessagePopup::OpenOK(TextDefines::NameCard::successSavingTitle(),
                             TextDefines::NameCard::successSavingMessage());
        // From here on CheckHasSaved compares with the saved state. The slot gets its own copy, so
        // it does not share the object that was sent.
        page->_numberedProfiles[static_cast<std::size_t>(number)]->profile = profile->Clone();
        page->ShowData(page->_selectTabIndex);
        page->SaveIconIfChanged();
    });
}

// Second half of a save, which takes over the shield shown by OnSaveProfile. Without user data, or
// when the icon equals the cached one, it only hides the shield; otherwise it sends a record in
// which the icon id alone is set.
void NameCardDescriptionInfoScene::SaveIconIfChanged() {
    auto user = UserDataManager::userInfo();
    if (!user || user->iconId == _producerIconId) {
        Quor::ShieldManager::HideLoading(ShieldFade);
        return;
    }
    auto update = std::make_shared<Quor::Model::Data::UserRegisterInfoData>();
    update->iconId = _producerIconId;
    // Whatever the outcome: a failure has shown the central dialog; the slot stays saved.
    UserDataManager::UpdateUserInfo(update, [](bool) { Quor::ShieldManager::HideLoading(ShieldFade); });
}

void NameCardDescriptionInfoScene::OnClickIconChangeBtn() {
    Engine::Handle<NameCardDescriptionInfoScene> self(this);
    Quor::CollectionHooks::hooks().openIdolIconPopup(TextDefines::UserInfo::iconChangePopupTitle(),
                                                     Quor::CollectionHooks::IdolHistory::Description,
                                                     [self](std::int32_t idolId) {
                                                         if (auto* page = self.get()) page->OnSelectIdol(idolId);
                                                     });
}

// Changes only the page's own icon id and the picture; the server hears of it in
// SaveIconIfChanged. Starting from -1 covers both missing master data and an idol without a row.
// With rows 7 and 9 both for idol 3, choosing idol 3 gives icon 7.
void NameCardDescriptionInfoScene::OnSelectIdol(std::int32_t idolId) {
    _producerIconId = -1;
    if (auto rows = MasterDataManager::userIcon())
        for (const auto& row : *rows)
            if (row && row->idolId == idolId) {
                _producerIconId = row->id;
                break;
            }
    if (auto* icon = _producerIcon.get()) icon->SetUpUserIconByIconId(_producerIconId);
}

// The popup starts from the current tab and hands back a complete list on closing. That list
// replaces the page's own, and the same tab is loaded again, so that a copy made onto the shown
// slot appears in the form.
void NameCardDescriptionInfoScene::OnClickCopyBtn() {
    Engine::Handle<NameCardDescriptionInfoScene> self(this);
    auto param = std::make_shared<ExportProfileOverwritePopup::SceneParam>();
    param->fromOption = true;
    param->activeIndex = _selectTabIndex;
    param->onClose = [self](const Slots& slots) {
        auto* page = self.get();
        if (!page) return;
        page->_numberedProfiles = slots;
        page->ShowData(page->_selectTabIndex);
    };
    ExportProfileOverwritePopup::Open(std::move(param));
}

// Reports the seven handles bound in BuildTemplate after those of the base class; a handle added
// there belongs here too.
void NameCardDescriptionInfoScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_btnGroup);
    v(_profileView);
    v(_saveBtn);
    v(_copyBtn);
    v(_iconChangeBtn);
    v(_userId);
    v(_producerIcon);
}
