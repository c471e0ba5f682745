/*
 * Runs the page where a card's shape, framework, idol and profile are chosen before the editor
 * opens. InitWithParameter takes the draft from the shared CreateCardSettingState, and InitAsync
 * picks a set-up by mode that loads or reuses the design, saves it to that state and shows the
 * preview. The sub-pages are opened by the buttons with the current choices, and a draft still in
 * the state is reused instead of loaded again. OK asks the server for the card count, hands the
 * design to the editor hook and clears the state; going back clears it too.
 */
#include "editor/tools/CreateCardSettingScene.h"

#include <algorithm>
#include <utility>

#include "api/services/LoggingService.h"
#include "api/services/MycardService.h"
#include "api/services/Services.h"
#include "app/TutorialManager.h"
#include "card/canvas/EditableCanvasTwoSidesView.h"
#include "card/canvas/NameCardObject.h"
#include "card/model/CanvasManager.h"
#include "card/model/NameCardCache.h"
#include "content/QuorFrameworkMaterial.h"
#include "core/AsyncOperationHelper.h"
#include "core/TextDefines.h"
#include "editor/tools/AutoDesignFrameworkScene.h"
#include "editor/tools/AutoDesignIdolScene.h"
#include "editor/tools/CardFormatSettingScene.h"
#include "editor/tools/CreateCardSettingState.h"
#include "editor/tools/ProfileInputScene.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::CreateCardSettingState;
using Quor::NameCardObject;
using Quor::ScreenTemplates;
using Quor::Services::LoggingService;
using CreateMode = TextDefines::CreateMode;

namespace {

constexpr float ShieldFade = 0.2f;
constexpr const char* LocalFolder = "canvas/local/";
constexpr const char* DownloadFolder = "canvas/download/";

CreateCardSettingState& State() { return CreateCardSettingState::Instance(); }

void SetShown(const Engine::Handle<CommonButton>& button, bool shown) {
    if (auto* b = button.get()) b->node().SetActive(shown);
}

} // namespace

// One instance for the whole program. OnClickDecided calls openEditor without testing it, so the
// hook must be set before this page can be confirmed.
CreateCardSettingScene::Hooks& CreateCardSettingScene::hooks() {
    static Hooks instance;
    return instance;
}

// _title is read when this is called: Init gives it a general title and the mode set-ups replace
// it.
SceneBase::SceneParamPtr CreateCardSettingScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome, _title);
}

void CreateCardSettingScene::Init() {
    PageScene::Init();
    const std::pair<Engine::Handle<CommonButton>*, std::pair<const std::string*, void (CreateCardSettingScene::*)()>>
        buttons[] = {
            {&_changeShapeBtn, {&CreateMode::settingChangeShape(), &CreateCardSettingScene::OnClickChangeShape}},
            {&_frameworkBtn, {&CreateMode::settingFramework(), &CreateCardSettingScene::OnClickFramework}},
            {&_idolBtn, {&CreateMode::settingIdol(), &CreateCardSettingScene::OnClickIdol}},
            {&_profileBtn, {&CreateMode::settingProfile(), &CreateCardSettingScene::OnClickProfile}},
            {&_okBtn, {&TextDefines::Common::ok(), &CreateCardSettingScene::OnClickDecided}},
        };
    for (const auto& [button, entry] : buttons)
        if (auto* b = button->get()) {
            // The table lives only as long as Init, so the lambda takes its own copy of the member
            // pointer.
            const auto action = entry.second;
            b->SetText(*entry.first).SetOnClick([this, action] { (this->*action)(); });
        }
    _title = CreateMode::createNameCardSettingTitle();
    if (auto* preview = _cardTwoSidesPreview.get()) preview->node().SetActive(true);
    SetShown(_profileBtn, true);
    if (auto* note = _frameworkNotesTxtObj.get()) note->SetActive(false);
    // The mode is not applied yet, so its buttons start hidden and each set-up shows its own:
    // shape for a new card, framework and idol for a framework design, idol alone for a downloaded
    // one.
    SetShown(_changeShapeBtn, false);
    SetShown(_frameworkBtn, false);
    SetShown(_idolBtn, false);
}

void CreateCardSettingScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    // The state holds the draft across sub-pages. A design found here tells the set-ups to keep it
    // and not start from the slot or the download.
    _profile = State().profile();
    _nameCardData = State().nameCardData();
    // Without a parameter of this type the mode, file name and download entry keep the values they
    // had.
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) {
        _type = param->type;
        _canavasFileName = param->fileName;
        _slDownloadedCanvas = param->slDownloadedCanvas;
    }
}

// Each set-up takes over onComplete and passes it to PageScene::InitAsync when its design is
// ready, which may be after this call has returned.
void CreateCardSettingScene::InitAsync(std::function<void()> onComplete) {
    switch (_type) {
    case OpenCanvasType::NewMode: SetUpNewMode(std::move(onComplete)); return;
    case OpenCanvasType::AutoMode: SetUpAutoMode(std::move(onComplete)); return;
    case OpenCanvasType::DownloadedMode: SetUpDownloadedMode(std::move(onComplete)); return;
    default: Cancel(std::move(onComplete)); return;
    }
}

// Even a cancelled start passes onComplete to the base class, so whoever waits for the page is not
// left hanging.
void CreateCardSettingScene::Cancel(std::function<void()> onComplete) {
    sceneManager().CancelLoading();
    // The class name is needed: a plain InitAsync call would come back to this class's override
    // and start the mode's set-up again.
    PageScene::InitAsync(std::move(onComplete));
}

void CreateCardSettingScene::ShowCard() {
    if (auto* preview = _cardTwoSidesPreview.get(); preview && _nameCardData) preview->Setup(*_nameCardData);
}

void CreateCardSettingScene::SetUpNewMode(std::function<void()> onComplete) {
    SetShown(_changeShapeBtn, true);
    _title = CreateMode::emptyCardSettingTitle();
    if (!_nameCardData) {
        // The slot's record only gives its title: a new design starts blank in it.
        auto slot = Quor::CanvasManager::LoadLocalCanvas(_canavasFileName, nullptr);
        Quor::Model::Data::NameCard::NameCardSaveData blank;
        blank.titleName = slot ? slot->titleName : std::string();
        _nameCardData = NameCardObject::CreateNameCardData(blank, _canavasFileName, LocalFolder);
        if (_nameCardData && _nameCardData->nameCardSerializeData) {
            // Applied only to a fresh blank; a design that comes back from the state skips this
            // block and keeps the user's settings.
            _nameCardData->nameCardSerializeData->ApplyDirectionSetting(true);
            _nameCardData->nameCardSerializeData->ApplySideSetting(true);
        }
    }
    // Saved even when it came from the state, so that the sub-pages and the next visit find the
    // same design there.
    State().SaveNameCard(_nameCardData);
    ShowCard();
    PageScene::InitAsync(std::move(onComplete));
}

void CreateCardSettingScene::SetUpAutoMode(std::function<void()> onComplete) {
    if (auto* note = _frameworkNotesTxtObj.get()) note->SetActive(true);
    SetShown(_frameworkBtn, true);
    SetShown(_idolBtn, true);
    _title = CreateMode::autoCardSettingTitle();
    if (_nameCardData) {
        FinishAutoMode(std::move(onComplete));
        return;
    }
    auto slot = NameCardObject::Load(_canavasFileName, nullptr);
    // A slot that cannot be loaded leaves _nameCardData empty, and the test below turns that into
    // a cancelled start with a message.
    if (slot) _nameCardData = std::make_shared<NameCardData>(slot.get());
    if (!_nameCardData) {
        Cancel(std::move(onComplete));
        // An unreadable slot file (cut short) is left as it is, and the user told.
        MessagePopup::OpenOK(TextDefines::Error::DefaultTitle(), TextDefines::Error::CanNotLoadNameCardFromLocal());
        return;
    }
    // A framework design is landscape and two-sided from the start, so that SaveNameCard applies
    // both (and again whenever it runs) instead of undoing a later change.
    State().SaveNameCard(_nameCardData);
    State().landscape = true;
    State().bothSides = true;
    auto framework = State().GetDefaultFramework();
    if (!framework) {
        FinishAutoMode(std::move(onComplete));
        return;
    }
    Engine::Handle<CreateCardSettingScene> self(this);
    // Copied out because the callback needs the name later and does not hold the framework itself.
    const std::string frameworkName = framework->fileName();
    framework->GetcanvasAsync([self, frameworkName, onComplete = std::move(onComplete)](auto canvas) mutable {
        auto* page = self.get();
        // When the page has gone nothing more is done, and onComplete is not called either.
        if (!page) return;
        // A framework canvas that does not arrive is no error for the page: it goes on with the
        // slot's own design.
        if (!canvas) return page->FinishAutoMode(std::move(onComplete));
        State().SetFramework(NameCardObject::CreateNameCardData(*canvas, frameworkName, ""));
        page->ShowCard();
        page->PageScene::InitAsync(std::move(onComplete));
    });
}

// The common ending when a design is already held, when there is no default framework and when its
// canvas did not arrive.
void CreateCardSettingScene::FinishAutoMode(std::function<void()> onComplete) {
    State().landscape = true;
    State().bothSides = true;
    State().SaveNameCard(_nameCardData);
    ShowCard();
    PageScene::InitAsync(std::move(onComplete));
}

void CreateCardSettingScene::SetUpDownloadedMode(std::function<void()> onComplete) {
    SetShown(_idolBtn, true);
    _title = CreateMode::downloadedCardSettingTitle();
    if (_nameCardData) {
        State().SaveNameCard(_nameCardData);
        ShowCard();
        PageScene::InitAsync(std::move(onComplete));
        return;
    }
    Engine::Handle<CreateCardSettingScene> self(this);
    // The success and failure callbacks share this one function. Whoever finishes first empties it
    // with std::exchange, so a later call finds it empty and the page's start is completed once
    // only.
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    auto failed = [self, done] {
        if (auto* page = self.get(); page && *done) page->Cancel(std::exchange(*done, nullptr));
    };
    Quor::NameCardCache::LoadCanvasAsync(
        _slDownloadedCanvas, DownloadFolder, Quor::NameCardCache::RefObject(static_cast<Engine::Object*>(this)),
        [self, done, failed](Quor::NameCardCache::CanvasData record) {
            auto* page = self.get();
            if (!page || !*done) return;
            // A record without canvas data counts as a failed load, since the layout is needed
            // just below.
            if (!record || !record->nameCardCanvasData) return failed();
            auto& state = State();
            auto& layout = *record->nameCardCanvasData;
            auto designProfile = record->profileData ? record->profileData->ConvertProfileInfoData()
                                                     : Quor::Model::Data::ProfileInfoData::GetEmptyData();
            // Stays empty when the design has no profile or the profile lists no accounts.
            Quor::Model::Data::NameCardSerializeData::Accounts accounts;
            if (designProfile && designProfile->sns)
                accounts = {designProfile->sns->data(), designProfile->sns->size()};
            // The optional text types found in the layout decide which options the design's
            // profile is made with. The result goes to the state, or null if there is no profile.
            const auto kinds = layout.FindOptionProfileTextTypes(accounts);
            state.downloadDesignProfile = designProfile ? designProfile->CreateProfileWithOptions(kinds) : nullptr;
            auto made = NameCardObject::CreateNameCardData(*record, page->_canavasFileName, LocalFolder);
            if (!made) return failed();
            page->_nameCardData = std::make_shared<NameCardData>(made.get());
            // The idol of the smallest order among the design's illustrations (first on ties).
            std::int32_t firstIdolId = 0, bestOrder = 0;
            // An id of 0 means none found yet, so the first idol is taken whatever its order. With
            // ids 11, 12, 13 of orders 5, 2, 2, the loop takes 11, then 12 as 2 < 5, and keeps 12
            // as 2 < 2 is false.
            for (const auto& [refKey, idol] : page->_nameCardData->GetUsingIdolAndRefKeyList())
                if (idol && (firstIdolId == 0 || idol->order < bestOrder)) {
                    firstIdolId = idol->id;
                    bestOrder = idol->order;
                }
            // A design without idols leaves the state's idol selection as it was.
            if (firstIdolId > 0) {
                state.selectingIdolId(firstIdolId);
                std::int64_t target = 0;
                std::string material;
                // Takes the first illustration of the chosen idol, so that the idol page has a
                // definite one to replace. If none belongs to it, the key is 0 and the material
                // empty.
                for (const auto& object : page->_nameCardData->GetUsingIllustIdolObjects())
                    if (object && object->BelongOf(firstIdolId)) {
                        target = object->GetLongValue("object_ref_key", 0);
                        material = object->GetStringValue("idol_material_key", "");
                        break;
                    }
                state.changeIllustTargetRefKey(target);
                state.selectingIdolMaterial(material);
            }
            state.SaveNameCard(page->_nameCardData);
            page->ShowCard();
            page->PageScene::InitAsync(std::exchange(*done, nullptr));
        },
        false, failed);
}

void CreateCardSettingScene::SceneStart() {
    PageScene::SceneStart();
    if (!Quor::TutorialManager::IsTutorial()) return;
    // The order gives tutorialSelectedIndex its meaning: 0 framework, 1 idol, 2 profile, 3 OK. The
    // clamp keeps the lookup inside the array, so 7 would select OK and -1 the framework.
    const Engine::Handle<CommonButton>* targets[] = {&_frameworkBtn, &_idolBtn, &_profileBtn, &_okBtn};
    const int index = std::clamp(State().tutorialSelectedIndex, 0, 3);
    if (auto* target = targets[index]->get()) Quor::TutorialManager::SelectTarget(&target->node());
}

void CreateCardSettingScene::BackScene() {
    // Leaving the page drops the draft; otherwise the next card would start with this design and
    // its choices.
    State().Reset();
    PageScene::BackScene();
}

void CreateCardSettingScene::OnClickChangeShape() {
    auto param = std::make_shared<CardFormatSettingScene::SceneParam>();
    param->nameCardData = _nameCardData;
    sceneManager().ChangeScene<CardFormatSettingScene>(param);
}

void CreateCardSettingScene::OnClickFramework() {
    // The scene changes in the callback of the logging call, so the tutorial point is dealt with
    // first. The idol and profile buttons work the same way.
    LoggingService::LoggingTutorialPointIfNeed(LoggingService::TutorialPoint::TapSelectFramework,
                                               [] { sceneManager().ChangeScene<AutoDesignFrameworkScene>(); });
}

void CreateCardSettingScene::OnClickIdol() {
    auto param = std::make_shared<AutoDesignIdolScene::SceneParam>();
    param->nameCardData = _nameCardData;
    param->selectdIdolId = State().selectingIdolId();
    // Idol and material come from the state, where the downloaded set-up or an earlier choice has
    // put them, and not from the design.
    param->selectdIdolMaterial = State().selectingIdolMaterial();
    param->openType = _type;
    LoggingService::LoggingTutorialPointIfNeed(LoggingService::TutorialPoint::TapSelectIdol,
                                               [param] { sceneManager().ChangeScene<AutoDesignIdolScene>(param); });
}

void CreateCardSettingScene::OnClickProfile() {
    auto param = std::make_shared<ProfileInputScene::SceneParam>();
    // The input page gets a copy, so its edits do not touch the state's profile through this
    // pointer. Profile and unselected options are both dereferenced, so the state must hold them
    // before this button is pressed.
    param->profile = State().profile()->Clone();
    param->unselectedOpProfiles = *State().unselectedOpProfiles();
    param->type = _type;
    LoggingService::LoggingTutorialPointIfNeed(LoggingService::TutorialPoint::TapEditProfile,
                                               [param] { sceneManager().ChangeScene<ProfileInputScene>(param); });
}

void CreateCardSettingScene::OnClickDecided() {
    auto service = Quor::Services::Services::Get<Quor::Services::MycardService>();
    // _deciding blocks a second tap while the count is on its way, which would otherwise open the
    // editor twice. Without the service the tap does nothing.
    if (!service || _deciding) return;
    _deciding = true;
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Handle<CreateCardSettingScene> self(this);
    // Gathered at the tap, because the state is reset later. The false is a placeholder for the
    // card limit, filled in when the count arrives.
    EditorParam param{_nameCardData, _profile, false, State().useProfileIndex};
    Quor::AsyncOperationHelper::Select(service->GetMycardsCount(), [self, param](const auto& count) mutable {
        // The loading shield is removed before anything else, whether the request succeeded or not
        // and whether the page still exists; otherwise it would stay over the screen.
        Quor::ShieldManager::HideLoading(ShieldFade);
        if (auto* page = self.get()) page->_deciding = false;
        // A failure has its dialog from the error mapping; the page stays.
        if (!count->success() || !count->result()) return Quor::AsyncOperation<>::Success();
        param.isCardReachLimit = count->result()->reachLimit;
        hooks().openEditor(std::move(param));
        // Comes after the hand-over and only on success. A failed count has returned above, so the
        // draft is still there for another try.
        State().Reset();
        return Quor::AsyncOperation<>::Success();
    });
}

// Visits the template's parts after the base class's own; a new handle member needs its line here
// too.
void CreateCardSettingScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_cardTwoSidesPreview);
    v(_changeShapeBtn);
    v(_frameworkBtn);
    v(_idolBtn);
    v(_profileBtn);
    v(_okBtn);
    v(_frameworkNotesTxtObj);
}

void CreateCardSettingScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    auto& page = root.AddComponent<CreateCardSettingScene>();
    Engine::UiBuilder preview = Engine::UiBuilder(content).Child("Preview");
    preview.Pos(-380, -20).Size(1000, 800);
    page._cardTwoSidesPreview.Reset(&EditableCanvasTwoSidesView::BuildTemplate(preview.node()));
    // Each entry pairs a node name with the member that receives its button. The labels are left
    // empty because Init writes them.
    const std::pair<const char*, Engine::Handle<CommonButton> CreateCardSettingScene::*> buttons[] = {
        {"ChangeShape", &CreateCardSettingScene::_changeShapeBtn},
        {"Framework", &CreateCardSettingScene::_frameworkBtn},
        {"Idol", &CreateCardSettingScene::_idolBtn},
        {"Profile", &CreateCardSettingScene::_profileBtn},
    };
    // Places the four buttons at y 300, 150, 0 and -150. The places are fixed, so a button hidden
    // by the mode leaves a gap and the others do not move up.
    float y = 300;
    for (const auto& [name, member] : buttons) {
        (page.*member).Reset(&ScreenTemplates::Button(content, name, "", ScreenTemplates::HeaderBar, 560, y, 520, 120));
        y -= 150;
    }
    Engine::UiBuilder note = Engine::UiBuilder(content).Child("FrameworkNotes");
    note.Pos(560, -280).Size(600, 60);
    ScreenTemplates::Label(note.node(), "Label", "※フレームワークは横型・両面です", 26, ScreenTemplates::Ink);
    // The handle points to the whole note node, so showing or hiding it takes the label along.
    page._frameworkNotesTxtObj.Reset(&note.node());
    page._okBtn.Reset(&ScreenTemplates::Button(content, "Ok", "", ScreenTemplates::Positive, 560, -390, 520, 120));
}
