/*
 * Runs the page on which the user edits the profile for a card. InitWithParameter sets the mode
 * and the account limit, then SetupProfileView fills the form and, in the two modes that select
 * accounts, the row toggles. Edits lead back to CheckAbleSave and toggles to OnToggleChanged.
 * DecideProfile sends the form's data to the word check and writes it to the shared
 * CreateCardSettingState only on success, then leaves the page. Callbacks hold a handle to the
 * page, so one that fires after the page is gone does nothing to it.
 */
#include "editor/tools/ProfileInputScene.h"

#include <algorithm>

#include "api/services/Services.h"
#include "api/services/WordCheckService.h"
#include "app/TutorialManager.h"
#include "collection/ProfileViewForOption.h"
#include "content/UserDataManager.h"
#include "core/AsyncOperationHelper.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "editor/tools/CreateCardProfileElementForOption.h"
#include "editor/tools/CreateCardSettingState.h"
#include "editor/tools/ProfilePreviewPopup.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::CreateCardProfileElementForOption;
using Quor::CreateCardSettingState;
using Quor::ProfileViewForOption;
using Quor::ScreenTemplates;
using ST = ScreenTemplates;

namespace {

constexpr float ShieldFade = 0.2f;

CreateCardSettingState& State() { return CreateCardSettingState::Instance(); }

} // namespace

void ProfileInputScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& content = ST::PageLayout(root);
    auto& page = root.AddComponent<ProfileInputScene>();
    Engine::UiBuilder form = Engine::UiBuilder(content).Child("ProfileView");
    form.Anchors({0, 0}, {1, 1}).Stretch(120, 160, 420, 180);
    auto& view = ProfileViewForOption::BuildTemplate(form);
    page._profileView.Reset(&view);
    // The card set-up row, with its selection toggle, is this page's option row.
    Engine::Node& option = Engine::Node::Create("CreateCardOptionTemplate", &form.node());
    auto& row = CreateCardProfileElementForOption::BuildTemplate(option);
    // The row is a pattern and stays hidden; the view and the page both refer to this one node.
    option.SetActive(false);
    view._optionalProfileElementTemplate.Reset(&row);
    page._optionTemplate.Reset(&row);

    Engine::UiBuilder label = Engine::UiBuilder(content).Child("LabelOption");
    label.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Pos(120, -100).Size(1300, 70);
    page._labelOption.Reset(&ST::Label(label.node(), "Label", "", 26, ST::Ink, Engine::TextAlignment::Left));
    Engine::UiBuilder hint = Engine::UiBuilder(content).Child("LabelOptionSns");
    hint.Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(120, 90).Size(1300, 60);
    page._labelOptionSnsObj.Reset(&hint.node());
    page._optionSnsLbl.Reset(&ST::Label(hint.node(), "Label", "", 26, ST::Ink, Engine::TextAlignment::Left));
    page._loadBtn.Reset(&ST::Button(content, "LoadButton", "読み込み", ST::HeaderBar, 700, 200, 360, 110));
    page._decideButton.Reset(&ST::Button(content, "DecideButton", "", ST::Positive, 700, -380, 360, 110));
}

SceneBase::SceneParamPtr ProfileInputScene::GetCommonMenuWindowParam() {
    // In the tutorial the menu bar has a title alone, without the back and home buttons that would
    // lead out of the guided steps.
    const auto type = Quor::TutorialManager::IsTutorial() ? CommonMenuWindow::ShowType::OnlyTitle
                                                          : CommonMenuWindow::ShowType::BackAndTitleAndHome;
    return std::make_shared<CommonMenuWindow::SceneParam>(type, TextDefines::CreateMode::profileInputTitle());
}

void ProfileInputScene::Init() {
    PageScene::Init();
    Engine::Handle<ProfileInputScene> self(this);
    // Each finished edit validates the form again, which keeps the decide button in step with the
    // fields.
    if (auto* form = _profileView.get())
        form->SetReceiveFinishEditCallback([self] {
            if (auto* page = self.get()) page->CheckAbleSave();
        });
    if (auto* decide = _decideButton.get()) {
        decide->SetText(TextDefines::Common::ok());
        // A first handler only: SetupProfileView runs CheckAbleSave, which replaces it according
        // to whether the form is valid.
        decide->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickDecideButton();
        });
    }
    if (auto* load = _loadBtn.get()) {
        load->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickLoadRegisterData();
        });
        load->SetDisableInTutorial(true);
    }
    // 0 stands for no registered profile; DecideProfile stores the index only when it is above 0.
    _useProfileIndex = 0;
}

// The one test for whether account rows can be switched on and off. The hint, the toggles and the
// saved list of unselected accounts all depend on it, so a new mode with selection belongs here
// and needs a limit in InitWithParameter.
bool ProfileInputScene::SelectsEntries() const {
    return _type == OpenCanvasType::AutoMode || _type == OpenCanvasType::DownloadedMode;
}

// _type and _snsSelectLimit must be set before SetupProfileView at the end, because that passes
// the mode to the form and applies the limit to the rows.
void ProfileInputScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) param = std::make_shared<SceneParam>();
    _type = param->type;
    if (auto* label = _labelOption.get())
        label->text(_type == OpenCanvasType::AutoMode ? TextDefines::NameCard::emptyCanvasProfileLabelOption()
                                                      : TextDefines::NameCard::templateCanvasProfileLabelOption());
    if (auto* hint = _labelOptionSnsObj.get()) hint->SetActive(SelectsEntries());
    bool showLimit = SelectsEntries();
    if (_type == OpenCanvasType::AutoMode) {
        _snsSelectLimit = AUTO_MODE_SNS_SELECT_LIMIT;
    } else if (_type == OpenCanvasType::DownloadedMode) {
        const auto& design = State().downloadDesignProfile;
        // A downloaded design takes as many accounts as it holds itself: with three in its list
        // the limit is 3. Without a design or a list the limit is 0, and the hint is emptied
        // rather than showing a limit of 0.
        _snsSelectLimit = design && design->sns ? static_cast<int>(design->sns->size()) : 0;
        if (_snsSelectLimit == 0) {
            if (auto* hint = _optionSnsLbl.get()) hint->text("");
            showLimit = false;
        }
    }
    if (showLimit)
        if (auto* hint = _optionSnsLbl.get())
            hint->text(
                Quor::Core::StringFormat::Format(TextDefines::AutoDesign::optionProfileLimitMsg(), _snsSelectLimit));
    SetupProfileView(param->profile, param->unselectedOpProfiles);
}

// Serves both the opening of the page and the loading of a registered profile, so it must cope
// with rows left from an earlier call. A null profile shows the empty one.
void ProfileInputScene::SetupProfileView(const std::shared_ptr<ProfileInfoData>& profile,
                                         const std::vector<std::shared_ptr<SnsAccountData>>& unselectedOpProfiles) {
    auto* form = _profileView.get();
    if (!form) return;
    const auto source = profile ? profile : ProfileInfoData::GetEmptyData();
    form->Setup(source->GetFullSNSData(), true, true, _type);
    // Done before the early return below, since the decide button needs its state in every mode.
    CheckAbleSave();
    if (!SelectsEntries()) return;
    // The handles from the previous set-up are dropped before the form's present rows are
    // collected; otherwise old rows would count towards the limit.
    _snsProfileElements.clear();
    Engine::Handle<ProfileInputScene> self(this);
    for (auto* option : form->snsProfileElements()) {
        auto* row = dynamic_cast<CreateCardProfileElementForOption*>(option);
        if (!row) continue;
        row->RegisterToggleChangedEvent([self] {
            if (auto* page = self.get()) page->OnToggleChanged();
        });
        _snsProfileElements.emplace_back(row);
        const auto kind = static_cast<std::int32_t>(row->optionalType());
        // Entries are matched by account kind, not by text, and null entries are passed over. A
        // match means the account was left out: its text comes back into the row, but switched
        // off. An entry without an account gives an empty text.
        const auto unselected = std::find_if(unselectedOpProfiles.begin(), unselectedOpProfiles.end(),
                                             [&](const auto& entry) { return entry && entry->typeId == kind; });
        if (unselected != unselectedOpProfiles.end()) {
            row->SetText((*unselected)->account.value_or(""));
            row->SetSelect(false);
        } else {
            // A row that is not in the list is switched on if it has something in it, so empty
            // rows start off.
            row->SetSelect(row->hasContent());
        }
    }
    // The limit is applied after the loop, when the selection of every row is known.
    OnToggleChanged();
}

// Rows whose node is gone are left out, so callers can use the pointers without a null check.
// Fetch them afresh each time instead of keeping them.
std::vector<CreateCardProfileElementForOption*> ProfileInputScene::snsProfileElements() const {
    std::vector<CreateCardProfileElementForOption*> rows;
    for (const auto& handle : _snsProfileElements)
        if (auto* row = handle.get()) rows.push_back(row);
    return rows;
}

// With a limit of 3 and two rows on, every row can be switched. Once a third is on, only those
// three can, so the user has to switch one off before choosing another. Rows that start out beyond
// the limit are not switched off here; they just keep the others locked until enough are off.
void ProfileInputScene::OnToggleChanged() {
    const auto rows = snsProfileElements();
    const auto selected = std::count_if(rows.begin(), rows.end(), [](const auto* row) { return row->isSelected(); });
    const bool free = selected < _snsSelectLimit;
    for (auto* row : rows) row->SetSelectable(free || row->isSelected());
}

// The button stays clickable when greyed out, but its click then explains why saving is not
// possible. Colour and handler are always changed together. A missing form counts as invalid.
void ProfileInputScene::CheckAbleSave() {
    auto* decide = _decideButton.get();
    auto* form = _profileView.get();
    if (!decide) return;
    Engine::Handle<ProfileInputScene> self(this);
    if (form && form->ValidateFields()) {
        decide->SetButtonColor_Nomal();
        decide->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickDecideButton();
        });
    } else {
        decide->SetButtonGrayout();
        decide->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickComplete_DisableSave();
        });
    }
}

void ProfileInputScene::OnClickComplete_DisableSave() {
    MessagePopup::OpenOK(TextDefines::NameCard::disableSavePopupTitle(), TextDefines::NameCard::disableSaveMessage());
}

// _deciding keeps a second tap from sending another check while one is under way. It is set only
// after the form and service are known to exist, so an early return cannot leave it set.
void ProfileInputScene::DecideProfile() {
    auto* form = _profileView.get();
    auto service = Quor::Services::Services::Get<Quor::Services::WordCheckService>();
    if (!form || !service || _deciding) return;
    _deciding = true;
    // The data is taken once: the object that is checked is the one stored, even if the form
    // changes meanwhile.
    auto profile = form->GetData();
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Handle<ProfileInputScene> self(this);
    Quor::AsyncOperationHelper::Select(service->PostWordCheckProfile(profile), [self, profile](const auto& done) {
        // Comes before the page test, so that the loading shield goes away even when the page has
        // gone.
        Quor::ShieldManager::HideLoading(ShieldFade);
        auto* page = self.get();
        // Cleared on refusal too, so the user can correct the text and try again.
        if (page) page->_deciding = false;
        // A refusal has its dialog from the error mapping; the page stays for correction.
        if (!page || !done->success()) return Quor::AsyncOperation<>::Success();
        State().profile(profile);
        // With 0 the index already in the state is left alone.
        if (page->_useProfileIndex > 0) State().useProfileIndex = page->_useProfileIndex;
        if (page->SelectsEntries()) {
            // The accounts switched off are kept with their text and kind, the form in which
            // SetupProfileView takes them to restore the rows. Empty rows are included as well. In
            // the other modes the stored list is not touched.
            auto unselected = std::make_shared<CreateCardSettingState::Accounts>();
            for (auto* row : page->snsProfileElements()) {
                if (row->isSelected()) continue;
                auto entry = std::make_shared<SnsAccountData>();
                entry->account = row->firstText();
                entry->typeId = static_cast<std::int32_t>(row->optionalType());
                unselected->push_back(std::move(entry));
            }
            State().unselectedOpProfiles(std::move(unselected));
        }
        // Counted only after a successful check, so a refused profile does not move the tutorial
        // on.
        if (Quor::TutorialManager::IsTutorial()) ++State().tutorialSelectedIndex;
        page->BackScene();
        return Quor::AsyncOperation<>::Success();
    });
}

void ProfileInputScene::OnClickLoadRegisterData() {
    Engine::Handle<ProfileInputScene> self(this);
    ProfilePreviewPopup::Open(
        [self](std::shared_ptr<ProfileInfoData> profile) {
            if (auto* page = self.get()) page->LoadAndReplaceWithRegisterData(profile);
        },
        _type);
}

// Finds which registered slot the profile came from by comparing contents, because the popup
// passes no slot number. The first equal slot wins when two hold the same data. The index is reset
// first, so a profile that matches no slot does not keep the number of an earlier load.
void ProfileInputScene::LoadAndReplaceWithRegisterData(const std::shared_ptr<ProfileInfoData>& profile) {
    if (!profile) return;
    _useProfileIndex = 0;
    if (auto list = Quor::Model::Data::UserDataManager::profileList(); list && list->list)
        for (const auto& slot : *list->list)
            if (slot && slot->profile && slot->profile->Equals(profile.get())) {
                _useProfileIndex = slot->number;
                break;
            }
    // Every kind is listed as unselected: all account rows start switched off.
    SetupProfileView(profile, *profile->GetFullSNSData()->sns);
}

// Leaves at once when the form equals the profile in the shared state; otherwise the user has to
// confirm, and declining keeps the page as it is.
void ProfileInputScene::OnPressAndroidBackKey() {
    auto* form = _profileView.get();
    if (!form || State().profile()->Equals(form->GetData().get())) {
        BackScene();
        return;
    }
    Engine::Handle<ProfileInputScene> self(this);
    MessagePopup::Open(TextDefines::NameCard::unsavedPopupTitle(), TextDefines::NameCard::unsavedMessage(), [self] {
        if (auto* page = self.get()) page->BackScene();
    });
}

void ProfileInputScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_profileView);
    v(_decideButton);
    v(_loadBtn);
    v(_labelOption);
    v(_labelOptionSnsObj);
    v(_optionSnsLbl);
    v(_optionTemplate);
    // The row handles are visited along with the template's own; their number changes with each
    // SetupProfileView.
    for (auto& row : _snsProfileElements) v(row);
}
