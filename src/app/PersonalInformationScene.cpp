/*
 * Collects two consent choices, advertising and analysis, and stores them through PellumService.
 * While the page loads, InitAsync fetches the stored choices and then the document URLs, setting
 * the ticks and filling _urls; FinishLoading ends a successful load and a failed one. SceneStart
 * opens the first tab, and OnClickTab shows a URL from _urls in the web view. The decision buttons
 * lead to Finsh, which posts the choices and, once they are stored, calls _onComplete and leaves
 * the page. Callbacks hold a handle to the page and leave it alone once it is gone.
 */
#include "app/PersonalInformationScene.h"

#include "api/records/AccountRecords.h"
#include "api/services/PellumService.h"
#include "api/services/Services.h"
#include "app/AttributionManager.h"
#include "app/PrivacyAndTermsPopup.h"
#include "app/WebView.h"
#include "core/AsyncOperationHelper.h"
#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonButtonGroup.h"
#include "ui/CommonMenuWindow.h"
#include "ui/CommonToggleButton.h"
#include "ui/MessagePopup.h"
#include "ui/QuorColor.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

#include <utility>

using Quor::ScreenTemplates;
using Quor::Model::Data::PellumConsentInfoData;
using Quor::Model::Data::PellumConsentInfosData;
using Quor::Model::Data::PellumTermData;

namespace {

constexpr float ShieldFade = 0.2f;

std::shared_ptr<Quor::Services::PellumService> Pellum() {
    return Quor::Services::Services::Get<Quor::Services::PellumService>();
}

// The terms number the two subjects the other way round from the consent choices; the page
// keys its tabs by the choices' numbering.
int TabOf(const PellumTermData& term) {
    switch (term.consentTypeEnum()) {
    case PellumTermData::Type::Advertisement: return 2;
    case PellumTermData::Type::Analysis: return 1;
    default: return term.consentType;
    }
}

std::shared_ptr<PellumConsentInfoData> Choice(PellumConsentInfoData::Type type, bool agreed) {
    auto choice = std::make_shared<PellumConsentInfoData>();
    choice->consentType = static_cast<std::int32_t>(type);
    choice->consentFlg = agreed ? 1 : 0;
    return choice;
}

} // namespace

void PersonalInformationScene::Open(bool isUpdateMode, std::function<void()> onComplete) {
    auto param = std::make_shared<SceneParam>();
    param->isUpdateMode = isUpdateMode;
    param->onComplete = std::move(onComplete);
    sceneManager().ChangeScene<PersonalInformationScene>(std::move(param));
}

void PersonalInformationScene::Init() {
    PageScene::Init();
    using Text = TextDefines::PersonalInformation;
    if (auto* title = _title.get()) title->text(Text::title());
    Engine::Handle<PersonalInformationScene> self(this);
    // Builds the click handler of a decision button. The ticks are read at the click, not here,
    // and a missing toggle counts as off.
    auto decide = [self](Decision decision) {
        return [self, decision] {
            auto* page = self.get();
            if (!page) return;
            const bool advertisement = page->_advertisementToggle && page->_advertisementToggle->isOn();
            const bool analysis = page->_analysisToggle && page->_analysisToggle->isOn();
            switch (decision) {
            // DisagreeAll and AgreeAll override the ticks. With advertising ticked and analysis
            // not, AgreeSelection and Update send true and false, while AgreeAll sends true and
            // true.
            case Decision::DisagreeAll: page->Finsh(decision, false, false); break;
            case Decision::AgreeAll: page->Finsh(decision, true, true); break;
            default: page->Finsh(decision, advertisement, analysis); break;
            }
        };
    };
    if (auto* b = _disagreeBtn.get()) b->SetText(Text::disagreeAllBtn()).SetOnClick(decide(Decision::DisagreeAll));
    if (auto* b = _agreeSelectionBtn.get())
        b->SetText(Text::agreeSelectionItemsBtn()).SetOnClick(decide(Decision::AgreeSelection));
    if (auto* b = _agreeBtn.get()) b->SetText(Text::agreeAllBtn()).SetOnClick(decide(Decision::AgreeAll));
    if (auto* b = _updateAgreementBtn.get())
        b->SetText(Text::agreementUpdateBtn()).SetOnClick(decide(Decision::Update));
    // Off is the starting state; InitAsync turns a tick on when the stored choices grant it, and a
    // subject absent from the answer stays off.
    for (auto* tick : {_advertisementToggle.get(), _analysisToggle.get()})
        if (tick) tick->isOn(false);
    if (auto* group = _buttonGroup.get()) {
        group->Init();
        _tabClicks = group->onClickButton.Subscribe([self](int index) {
            if (auto* page = self.get()) page->OnClickTab(index);
        });
        const std::string tabs[] = {Text::overviewTab(), Text::advertisementTab(), Text::analysisTab()};
        // Bounded by both lengths, so a template with fewer or more tabs than the three texts is
        // not overrun.
        for (std::size_t i = 0; i < group->tabs().size() && i < std::size(tabs); ++i)
            if (auto* tab = group->tabs()[i].get()) tab->SetText(tabs[i]);
    }
}

void PersonalInformationScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    // A null parameter or one of another type leaves the defaults: first-launch mode and no
    // callback.
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) {
        _onComplete = param->onComplete;
        _isUpdateMode = param->isUpdateMode;
    }
    // The template puts the update button on the same spot as AgreeSelection, so the two sets are
    // shown in turn and not together.
    for (auto* b : {_disagreeBtn.get(), _agreeSelectionBtn.get(), _agreeBtn.get()})
        if (b) b->node().SetActive(!_isUpdateMode);
    if (auto* b = _updateAgreementBtn.get()) b->node().SetActive(_isUpdateMode);
    if (auto* note = _updateAgreementNote.get())
        note->text(_isUpdateMode ? TextDefines::PersonalInformation::agreementUpdateNote() : std::string());
}

SceneBase::SceneParamPtr PersonalInformationScene::GetCommonMenuWindowParam() {
    // First-launch mode asks for no menu, which leaves the decision buttons as the page's way on;
    // update mode can also be left by going back, and that stores nothing.
    return std::make_shared<CommonMenuWindow::SceneParam>(_isUpdateMode ? CommonMenuWindow::ShowType::OnlyBack
                                                                        : CommonMenuWindow::ShowType::None);
}

// The two requests run one after the other, the second started from inside the first one's answer.
// A failure of either goes through fail, so a load ends in a single FinishLoading while the page
// exists.
void PersonalInformationScene::InitAsync(std::function<void()> onComplete) {
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Handle<PersonalInformationScene> self(this);
    auto fail = [self, onComplete] {
        if (auto* page = self.get()) page->FinishLoading(false, onComplete);
    };
    Quor::AsyncOperationHelper::Select(Pellum()->GetPellumConsentInfos(), [self, onComplete, fail](const auto& infos) {
        auto* page = self.get();
        if (!page) return Quor::AsyncOperation<>::Success();
        if (!infos->success() || !infos->result()) {
            fail();
            return Quor::AsyncOperation<>::Success();
        }
        if (const auto& details = infos->result()->details)
            for (const auto& detail : *details) {
                if (!detail) continue;
                // A flag other than 1 counts as not agreed; Choice writes 1 and 0 to match.
                const bool agreed = detail->consentFlg == 1;
                if (detail->consentTypeEnum() == PellumConsentInfoData::Type::Analysis && page->_analysisToggle)
                    page->_analysisToggle->isOn(agreed);
                else if (detail->consentTypeEnum() == PellumConsentInfoData::Type::Advertisement &&
                         page->_advertisementToggle)
                    page->_advertisementToggle->isOn(agreed);
            }
        // Old URLs go before the terms are asked for, so a failed second request leaves no tab
        // with a document.
        page->_urls.clear();
        Quor::AsyncOperationHelper::Select(Pellum()->GetPellumTerms(), [self, onComplete, fail](const auto& terms) {
            auto* shown = self.get();
            if (!shown) return Quor::AsyncOperation<>::Success();
            if (!terms->success() || !terms->result()) {
                fail();
                return Quor::AsyncOperation<>::Success();
            }
            // Filled by tab index; if two terms map to one tab, the later one in the list stays.
            if (const auto& list = terms->result()->list)
                for (const auto& term : *list)
                    if (term) shown->_urls[TabOf(*term)] = term->url.value_or("");
            shown->FinishLoading(true, onComplete);
            return Quor::AsyncOperation<>::Success();
        });
        return Quor::AsyncOperation<>::Success();
    });
}

void PersonalInformationScene::FinishLoading(bool loaded, std::function<void()> onComplete) {
    Quor::ShieldManager::HideLoading(ShieldFade);
    if (!loaded) {
        if (_isUpdateMode) {
            // In update mode _onComplete is not called. The message is handed to CancelLoading as
            // its callback instead of being opened on the spot.
            sceneManager().CancelLoading([] {
                MessagePopup::OpenOK(TextDefines::Error::DefaultTitle(),
                                     TextDefines::PersonalInformation::accessError());
            });
        } else {
            // The start-up goes on without a decision; the page change is undone.
            sceneManager().CancelLoading();
            // Exchanged for null so that the callback runs at most once, whether this path or a
            // stored decision gets to it first.
            if (auto done = std::exchange(_onComplete, nullptr)) done();
        }
    }
    // Reached after a failure too, so onComplete is handed to the base class in both cases.
    PageScene::InitAsync(std::move(onComplete));
}

void PersonalInformationScene::SceneStart() {
    PageScene::SceneStart();
    // Needs _urls filled and the tab subscription from Init in place, hence the start of the
    // scene. Without a group the first tab is opened directly.
    if (auto* group = _buttonGroup.get())
        group->OnClick(0);
    else
        OnClickTab(0);
}

void PersonalInformationScene::OnClickTab(int index) {
    auto url = _urls.find(index);
    // A tab without a document is ignored before anything changes: with URLs for 0 and 2, a click
    // on 1 while 0 is shown leaves the document and _currentTabIndex at 0.
    if (url == _urls.end()) return;
    if (auto* web = _webView.get()) web->OpenWithURL(url->second, nullptr);
    if (auto* group = _buttonGroup.get()) {
        const auto colors = Quor::QuorColor::common();
        for (std::size_t i = 0; i < group->tabs().size(); ++i)
            if (auto* tab = group->tabs()[i].get())
                tab->SetTextColor(static_cast<int>(i) == index ? colors.pink : colors.whitishGrey);
        group->ChangeActiveButton(index);
    }
    _currentTabIndex = index;
}

// The page is left after the server has stored the decision. A failure keeps it open with
// _onComplete untouched, so pressing a button again repeats the whole request and can still reach
// the caller.
void PersonalInformationScene::Finsh(Decision button, bool agreeAdvertisement, bool agreeAnalysis) {
    auto decision = std::make_shared<PellumConsentInfosData>();
    // Both subjects are sent whatever the button, so a refusal is stored as an explicit 0 and not
    // as a missing entry.
    decision->details = {Choice(PellumConsentInfoData::Type::Advertisement, agreeAdvertisement),
                         Choice(PellumConsentInfoData::Type::Analysis, agreeAnalysis)};
    decision->button = static_cast<std::int32_t>(button);
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    // Hidden until the outcome is known: success closes the web view in BackScene, failure brings
    // it back through CoShowWebViewAfterErrorDialog.
    if (auto* web = _webView.get()) web->SetVisibility(false);
    Engine::Handle<PersonalInformationScene> self(this);
    // True when at least one subject was granted. AgreeSelection with both ticks off gives false,
    // just like DisagreeAll, and the tracking request below is skipped.
    const bool consented = button != Decision::DisagreeAll && (agreeAdvertisement || agreeAnalysis);
    Quor::AsyncOperationHelper::Select(Pellum()->PostPellumConsentInfos(decision),
                                       [self, consented](const auto& stored) {
                                           Quor::ShieldManager::HideLoading(ShieldFade);
                                           auto* page = self.get();
                                           if (!page) return Quor::AsyncOperation<>::Success();
                                           if (!stored->success()) {
                                               page->StartTask(page->CoShowWebViewAfterErrorDialog());
                                               return Quor::AsyncOperation<>::Success();
                                           }
                                           // The caller is told first, before this page goes back;
                                           // the tracking request follows and BackScene comes
                                           // last.
                                           if (auto done = std::exchange(page->_onComplete, nullptr)) done();
                                           if (consented)
                                               Quor::AttributionManager::Instance().RequestTrackingAuthorization();
                                           page->BackScene();
                                           return Quor::AsyncOperation<>::Success();
                                       });
}

// Two waits are needed because the dialog may not be open yet when the routine starts: with the
// second loop alone the web view could come back before the dialog had appeared.
Engine::Routine PersonalInformationScene::CoShowWebViewAfterErrorDialog() {
    Engine::Handle<PersonalInformationScene> self(this);
    // The error dialog, then its closing; without a dialog the web view stays hidden and the
    // buttons stay usable.
    while (!sceneManager().currentPopup()) co_yield nullptr;
    while (sceneManager().currentPopup()) co_yield nullptr;
    // Looked up again after the waits, since the page may be gone by then.
    if (auto* page = self.get())
        if (auto* web = page->_webView.get()) web->SetVisibility(true);
}

void PersonalInformationScene::BackScene() {
    // The web view is closed before the base class leaves the page, for a stored decision and a
    // plain back alike.
    if (auto* web = _webView.get()) web->Close();
    PageScene::BackScene();
}

// Covers the handles that BuildTemplate fills; a new one belongs in both places.
void PersonalInformationScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_title);
    v(_buttonGroup);
    v(_advertisementToggle);
    v(_analysisToggle);
    v(_webView);
    v(_disagreeBtn);
    v(_agreeSelectionBtn);
    v(_agreeBtn);
    v(_updateAgreementBtn);
    v(_updateAgreementNote);
}

// Builds the node tree and points the page's handles at its parts. The title, button and note
// texts are left empty here; Init and InitWithParameter set them.
void PersonalInformationScene::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    auto& page = root.AddComponent<PersonalInformationScene>();

    // Content coordinates: the page content spans y -420..420 and the screen -480..600 (the
    // header's band above it is free: no header, or only a back button at the left).
    UiBuilder title = UiBuilder(content).Child("Title");
    title.Pos(0, 520).Size(1100, 100);
    page._title.Reset(&ScreenTemplates::Label(title.node(), "Label", "", 56, ScreenTemplates::Ink));

    // The tabs sit on the document's top edge, the ticks and the note in the column at its right.
    constexpr float DocLeft = -880, DocRight = 300, DocTop = 330, DocBottom = -310;
    UiBuilder tabs = UiBuilder(content).Child("Tabs");
    // The centre is (-880 + 300) / 2 = -290 and the width 1180. At y 390 with height 100 the row
    // spans 340 to 440, which leaves 10 above the document.
    tabs.Pos((DocLeft + DocRight) / 2, DocTop + 60).Size(DocRight - DocLeft, 100);
    // Buttons 380 wide at a pitch of 395 leave gaps of 15, and their outer edges at -585 and 585
    // fit the row's half width of 590.
    for (int i = 0; i < 3; ++i)
        ScreenTemplates::Button(tabs.node(), "Tab" + std::to_string(i), "", ScreenTemplates::HeaderBar,
                                -395.0f + 395.0f * static_cast<float>(i), 0, 380, 100);
    page._buttonGroup.Reset(&tabs.Add<CommonButtonGroup>());

    UiBuilder web = UiBuilder(content).Child("WebView");
    web.Pos((DocLeft + DocRight) / 2, (DocTop + DocBottom) / 2).Size(DocRight - DocLeft, DocTop - DocBottom);
    ScreenTemplates::Fill(web.node(), ScreenTemplates::PanelFace).raycastTarget(false);
    page._webView.Reset(&web.Add<Quor::WebView>());

    auto tick = [&](const char* name, const std::string& label, float y) -> Quor::ToggleButtonCompo& {
        auto& made = PrivacyAndTermsPopup::BuildTick(content, name, 420, y);
        UiBuilder text = UiBuilder(content).Child(std::string(name) + "Label");
        // The label's left edge is at 670 - 180 = 490, to the right of the tick centred on 420.
        text.Pos(670, y).Size(360, 90);
        ScreenTemplates::Label(text.node(), "Label", label, 40, ScreenTemplates::Ink, Engine::TextAlignment::Left)
            .raycastTarget(false);
        return made;
    };
    page._advertisementToggle.Reset(
        &tick("AdvertisementToggle", TextDefines::PersonalInformation::advertisementTab(), 230));
    page._analysisToggle.Reset(&tick("AnalysisToggle", TextDefines::PersonalInformation::analysisTab(), 90));

    UiBuilder note = UiBuilder(content).Child("UpdateNote");
    note.Pos(610, -120).Size(540, 160);
    page._updateAgreementNote.Reset(
        &ScreenTemplates::Label(note.node(), "Label", "", 30, ScreenTemplates::Ink, Engine::TextAlignment::Left));

    constexpr float ButtonsY = -390;
    // A width of 440 at x -520, 0 and 520 leaves 80 between neighbours. The top edge at -340 stays
    // 30 below the document.
    page._disagreeBtn.Reset(
        &ScreenTemplates::Button(content, "Disagree", "", ScreenTemplates::Negative, -520, ButtonsY, 440, 100));
    page._agreeSelectionBtn.Reset(
        &ScreenTemplates::Button(content, "AgreeSelection", "", ScreenTemplates::HeaderBar, 0, ButtonsY, 440, 100));
    page._agreeBtn.Reset(
        &ScreenTemplates::Button(content, "AgreeAll", "", ScreenTemplates::Positive, 520, ButtonsY, 440, 100));
    page._updateAgreementBtn.Reset(
        &ScreenTemplates::Button(content, "UpdateAgreement", "", ScreenTemplates::Positive, 0, ButtonsY, 440, 100));
}
