/*
 * Lets the user pick an idol and one of its illustrations while a preview shows the card with it.
 * InitWithParameter takes over the card and any earlier choice; InitAsync then sets up a known
 * idol, or SceneStart opens the picker if there is none. SetUpIdol fills the name and the
 * illustration list, and each choice of illustration passes through SetUpPreviewCardData, which
 * applies it to the card and redraws. The selected ids stay in the page until OnClickDecideButton
 * writes them to CreateCardSettingState and goes back.
 */
#include "editor/tools/AutoDesignIdolScene.h"

#include <numeric>

#include "app/TutorialManager.h"
#include "card/canvas/EditableCanvasTwoSidesView.h"
#include "collection/CardListTemplates.h"
#include "content/ContentManager.h"
#include "content/ContentUtility.h"
#include "content/QuorIdolMaterial.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "editor/tools/CreateCardSettingState.h"
#include "editor/tools/IdolIconPattern.h"
#include "editor/tools/IdolIconPopup.h"
#include "editor/tools/SelectIdolIllustPopup.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::IdolIconPattern;
using Quor::ScreenTemplates;
using Quor::Model::Data::MasterDataManager;

namespace {

// Puts the value in place of {0}: the format "▼{0}" with the name "A" gives "▼A".
std::string FormatName(const std::string& fmt, const std::string& value) {
    return Quor::Core::StringFormat::Format(fmt, value);
}

} // namespace

void AutoDesignIdolScene::Init() {
    PageScene::Init();
    if (auto* label = _titleText.get()) label->text(TextDefines::AutoDesign::selectIdolIllust());
    // Blanks the names from the template until SetUpIdol knows the idol.
    for (auto& label : _idolNameTexts)
        if (auto* l = label.get()) l->text("");
    if (auto* b = _changeIdolButton.get())
        b->SetText(TextDefines::CreateMode::settingIdol()).SetOnClick([this] { OnClickChangeIdolButton(); });
    if (auto* b = _decideButton.get())
        b->SetText(TextDefines::Common::ok()).SetOnClick([this] { OnClickDecideButton(); });
    if (auto* b = _changeIllustrationButton.get()) b->SetOnClick([this] { OnClickChangeIllustration(); });
    if (auto* view = _scrollView.get()) view->Init(_elementList, nullptr);
    // Starts with the target object remembered in the shared state, so illustrations are applied
    // to that object until OnSelectedIllustIdol changes the key.
    _changeIllustTargetRefKey = Quor::CreateCardSettingState::Instance().changeIllustTargetRefKey();
}

// Takes over the card, the earlier choice and the mode. With a parameter of another type it stops
// after the base step and the defaults remain: no card and idol id -1, which makes SceneStart open
// the picker.
void AutoDesignIdolScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) return;
    _nameCardData = param->nameCardData;
    ShowPreview();
    _selectdIdolId = param->selectdIdolId;
    _selectdIdolMaterial = param->selectdIdolMaterial;
    const bool downloaded = param->openType == OpenCanvasType::DownloadedMode;
    // The two groups of nodes exclude each other: one is shown for a downloaded design, the other
    // in every other mode.
    for (auto& node : _illustrationUIObjs)
        if (auto* n = node.get()) n->SetActive(downloaded);
    for (auto& node : _normalUIObjs)
        if (auto* n = node.get()) n->SetActive(!downloaded);
    // Must be set before SetUpIdol runs, as that is where the name is formatted with it.
    _idolNameFmt = downloaded ? "▼{0}" : "{0}";
    if (auto* b = _changeIllustrationButton.get()) {
        bool several = false;
        if (downloaded && _nameCardData) {
            int count = 0;
            // Counts only as far as needed: the loop ends at the second entry, so a card with five
            // entries also stops at 2. One entry or none leaves several false.
            for (const auto& entry : _nameCardData->GetUsingIdolAndRefKeyList()) {
                (void)entry;
                if (++count > 1) break;
            }
            several = count > 1;
        }
        // With a single illustration object there is nothing to choose between, so the button is
        // hidden.
        b->node().SetActive(several);
    }
}

// Sets up the idol only if one was handed over; a negative id means none. Passing false marks it
// as not coming from the picker, which decides where a cancelled download leads. The base step
// runs in both cases.
void AutoDesignIdolScene::InitAsync(std::function<void()> onComplete) {
    if (_selectdIdolId >= 0) SetUpIdol(_selectdIdolId, false);
    PageScene::InitAsync(std::move(onComplete));
}

// Without an idol the page has nothing to list, so the picker opens at once and is marked as not
// closeable.
void AutoDesignIdolScene::SceneStart() {
    PageScene::SceneStart();
    if (_selectdIdolId < 0) OpenIdolPopup(true);
}

// The back button and home are left out during the tutorial, so the page is then left through its
// own OK button.
SceneBase::SceneParamPtr AutoDesignIdolScene::GetCommonMenuWindowParam() {
    const auto layout = Quor::TutorialManager::IsTutorial() ? CommonMenuWindow::ShowType::OnlyTitle
                                                            : CommonMenuWindow::ShowType::BackAndTitleAndHome;
    return std::make_shared<CommonMenuWindow::SceneParam>(layout, TextDefines::AutoDesign::autoDesignIdolTitle());
}

// Opens the picker, which can be closed unless this is the first choice. The picked id comes back
// through a handle to the page and goes to SetUpIdol, marked as coming from the picker.
void AutoDesignIdolScene::OpenIdolPopup(bool isFirst) {
    Engine::Handle<AutoDesignIdolScene> self(this);
    auto param = std::make_shared<IdolIconPopup::SceneParam>();
    param->closeable = !isFirst;
    param->type = IdolIconPopup::HistoryType::Auto;
    param->onComplete = [self](int idolId) {
        if (auto* page = self.get()) page->SetUpIdol(idolId, true);
    };
    IdolIconPopup::Open(param);
}

// Shows the idol's name, rebuilds the illustration list, offers to download what is missing and
// then selects an illustration. An id not found in the master data leaves the name empty, but the
// list is still built from the materials.
void AutoDesignIdolScene::SetUpIdol(int idolId, bool fromIdolSelector) {
    std::string name;
    if (auto rows = MasterDataManager::idols())
        for (const auto& row : *rows)
            if (row && row->id == idolId) {
                name = row->idolNameFull.value_or("");
                break;
            }
    // All labels get the same text; which of them is visible was settled in InitWithParameter.
    for (auto& label : _idolNameTexts)
        if (auto* l = label.get()) l->text(FormatName(_idolNameFmt, name));
    // The old idol's elements go first, because the loop below only adds.
    _elementList.Clear();
    std::vector<GeneralizedMasterData> downloads;
    auto& registry = Quor::QuorIdolMaterial::Instance();
    auto* view = _scrollView.get();
    const auto* tmpl = _elementTemplate.get();
    Engine::Handle<AutoDesignIdolScene> self(this);
    for (const auto& key : registry.materialKeyList()) {
        auto record = registry.GetIdolMaterialByKey(key);
        // Keeps only materials that belong to this idol and are meant for automatic design.
        if (!record || !record->BelongTo(idolId) || !record->IsAutoDesignUsage()) continue;
        // Collected before the check for view and template, so missing images are offered for
        // download even when no element can be made. A material without its full image is still
        // listed.
        if (!record->hasFullImage())
            if (auto master = record->GetGeneralizedMasterData()) downloads.push_back(*master);
        if (!view || !tmpl) continue;
        auto* element = view->InstantiateAsContentChild(*tmpl);
        if (!element) continue;
        element->node().SetActive(true);
        // The element hands back its key when tapped, and the page is looked up through the handle
        // at that moment.
        element->SetUp(key, false, [self](const std::string& tapped) {
            if (auto* page = self.get()) page->OnClickThumb(tapped);
        });
        _elementList.Add(element);
    }
    // One popup covers all missing images together. Opening it does not end this method: the lines
    // below still select an illustration. On cancel, an idol from the picker leads back to the
    // picker, now closeable, while an idol handed over by the caller leads back to the previous
    // page.
    if (!downloads.empty()) {
        OpenDownloadMaterialPopup(downloads, [self, fromIdolSelector] {
            auto* page = self.get();
            if (!page) return;
            if (fromIdolSelector)
                page->OpenIdolPopup(false);
            else
                sceneManager().Back();
        });
    }
    // Recorded even if nothing is listed, so the id always names the idol whose name is on
    // display.
    _selectdIdolId = idolId;
    const auto listed = elements();
    if (_selectdIdolMaterial.empty()) {
        // An idol without usable illustrations lists nothing and keeps the preview.
        if (listed.empty()) return;
        // With no material chosen yet, the first listed illustration becomes the choice, and only
        // its element is highlighted.
        SetUpPreviewCardData(listed.front()->key());
        for (auto* element : listed) element->SelectCard(element == listed.front());
    } else {
        OnClickThumb(_selectdIdolMaterial);
    }
}

// Remembers the material and applies it to the card's data at the object named by
// _changeIllustTargetRefKey. Without card data the key is still kept for OnClickDecideButton.
void AutoDesignIdolScene::SetUpPreviewCardData(const std::string& key) {
    _selectdIdolMaterial = key;
    if (_nameCardData && _nameCardData->nameCardSerializeData) {
        Engine::Handle<AutoDesignIdolScene> self(this);
        _nameCardData->nameCardSerializeData->ApplyIdolData(key, _changeIllustTargetRefKey, [self] {
            if (auto* page = self.get()) page->ShowPreview();
        });
    }
    // Draws the card straight away; the callback above draws it again when ApplyIdolData reports
    // back.
    ShowPreview();
}

// Highlights the element with the tapped key, releases the others and then updates the card.
void AutoDesignIdolScene::OnClickThumb(const std::string& key) {
    for (auto* element : elements()) element->SelectCard(element->key() == key);
    SetUpPreviewCardData(key);
}

void AutoDesignIdolScene::OpenDownloadMaterialPopup(const std::vector<GeneralizedMasterData>& list,
                                                    std::function<void()> onCanceled) {
    using CreateNameCard = TextDefines::CreateNameCard;
    // The text ends with the total size of the listed materials, so the user knows it before
    // agreeing.
    const std::string message = CreateNameCard::materialDLMessage() + "\n\n\n" + CreateNameCard::param2Size() +
                                Quor::ContentUtility::GetDownloadSizeString(list);
    // Copied because the popup's callbacks run later, when the caller's list, a local variable in
    // SetUpIdol, no longer exists.
    auto targets = list;
    auto open = [message, targets, onCanceled] {
        MessagePopup::Open(
            TextDefines::Common::Confirmation(), message,
            [targets, onCanceled] { Quor::ContentManager::Instance().GetContents(targets, onCanceled); }, onCanceled,
            false, false);
    };
    open();
}

// Opens the choice of the object to change, with the current target passed along. The answer
// arrives in OnSelectedIllustIdol.
void AutoDesignIdolScene::OnClickChangeIllustration() {
    auto param = std::make_shared<SelectIdolIllustPopup::SceneParam>();
    param->nameCardData = _nameCardData;
    param->currentTargetRefKey = _changeIllustTargetRefKey;
    Engine::Handle<AutoDesignIdolScene> self(this);
    param->onSelected = [self](std::int64_t refKey) {
        if (auto* page = self.get()) page->OnSelectedIllustIdol(refKey);
    };
    sceneManager().OpenPopup<SelectIdolIllustPopup>(param, false, true);
}

// The new key has to be stored first, since SetUpPreviewCardData reads it from the member. The
// illustration already chosen is then applied to the newly selected object.
void AutoDesignIdolScene::OnSelectedIllustIdol(std::int64_t refKey) {
    _changeIllustTargetRefKey = refKey;
    SetUpPreviewCardData(_selectdIdolMaterial);
}

void AutoDesignIdolScene::OnClickDecideButton() {
    auto& state = Quor::CreateCardSettingState::Instance();
    if (state.changeIllustTargetRefKey() > 0) _changeIllustTargetRefKey = state.changeIllustTargetRefKey();
    // From here the choice enters the shared state. It is written before going back, so the next
    // page sees it complete; without a card only the material and the idol id are handed over.
    state.selectingIdolMaterial(_selectdIdolMaterial);
    state.selectingIdolId(_selectdIdolId);
    if (_nameCardData) state.UpdateNameCard(_nameCardData->nameCardSerializeData);
    if (Quor::TutorialManager::IsTutorial()) ++state.tutorialSelectedIndex;
    sceneManager().Back();
}

// Does nothing without a preview or a card, so callers need not check for either.
void AutoDesignIdolScene::ShowPreview() {
    if (auto* preview = _cardTwoSidesPreview.get(); preview && _nameCardData) preview->Setup(*_nameCardData);
}

// Returns the elements in the order they were added, without empty entries; SetUpIdol relies on
// this when it takes the first one as the default.
std::vector<IdolIconPattern*> AutoDesignIdolScene::elements() const {
    std::vector<IdolIconPattern*> listed;
    for (int i = 0; i < _elementList.Count(); ++i)
        if (auto* element = _elementList[i]) listed.push_back(element);
    return listed;
}

// The first label is enough, since SetUpIdol gives all of them the same text. Without a label the
// result is empty.
std::string AutoDesignIdolScene::idolNameText() const {
    return !_idolNameTexts.empty() && _idolNameTexts.front() ? _idolNameTexts.front()->text() : "";
}

void AutoDesignIdolScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_cardTwoSidesPreview);
    v(_titleText);
    // Loops by reference, so the visitor gets the stored handles themselves and not copies.
    for (auto& label : _idolNameTexts) v(label);
    v(_changeIdolButton);
    v(_changeIllustrationButton);
    v(_decideButton);
    v(_scrollView);
    v(_elementTemplate);
    for (auto& node : _illustrationUIObjs) v(node);
    for (auto& node : _normalUIObjs) v(node);
}

void AutoDesignIdolScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    auto& page = root.AddComponent<AutoDesignIdolScene>();
    Engine::UiBuilder preview = Engine::UiBuilder(content).Child("Preview");
    preview.Pos(-480, -20).Size(860, 760);
    page._cardTwoSidesPreview.Reset(&EditableCanvasTwoSidesView::BuildTemplate(preview.node()));
    Engine::UiBuilder title = Engine::UiBuilder(content).Child("Title");
    title.Pos(420, 400).Size(900, 60);
    page._titleText.Reset(&ScreenTemplates::Label(title.node(), "Label", "", 36, ScreenTemplates::Ink));
    Engine::UiBuilder name = Engine::UiBuilder(content).Child("IdolName");
    name.Pos(300, 320).Size(640, 60);
    // Two name labels share one position. This one belongs to the normal mode and the next to
    // downloaded designs, and InitWithParameter shows one of them.
    page._idolNameTexts.emplace_back(&ScreenTemplates::Label(name.node(), "Label", "", 36, ScreenTemplates::Ink));
    page._normalUIObjs.emplace_back(&name.node());
    Engine::UiBuilder illustName = Engine::UiBuilder(content).Child("IllustrationIdolName");
    illustName.Pos(300, 320).Size(640, 60);
    page._idolNameTexts.emplace_back(&ScreenTemplates::Label(illustName.node(), "Label", "", 36, ScreenTemplates::Ink));
    page._illustrationUIObjs.emplace_back(&illustName.node());
    illustName.Active(false);
    page._changeIdolButton.Reset(
        &ScreenTemplates::Button(content, "ChangeIdol", "", ScreenTemplates::HeaderBar, 780, 320, 280, 90));
    // This button gets its caption here, as Init gives it only a click action; the other two
    // buttons start empty and are captioned in Init.
    page._changeIllustrationButton.Reset(&ScreenTemplates::Button(content, "ChangeIllustration", "イラスト変更",
                                                                  ScreenTemplates::HeaderBar, 780, 220, 280, 90));
    Engine::UiBuilder list = Engine::UiBuilder(content).Child("Illustrations");
    auto& view = Quor::CardListTemplates::ScrollArea<Quor::ScrollableListView>(list, {1000, 520});
    // The position is set after ScrollArea, which places the area itself and would otherwise
    // override it.
    list.Pos(-40, 270);
    page._scrollView.Reset(&view);
    Engine::UiBuilder tmpl = Engine::UiBuilder(list.node()).Child("ElementTemplate");
    page._elementTemplate.Reset(&IdolIconPattern::BuildTemplate(tmpl.node()));
    // The pattern stays hidden; SetUpIdol activates each copy it makes.
    tmpl.Active(false);
    page._decideButton.Reset(
        &ScreenTemplates::Button(content, "Decide", "", ScreenTemplates::Positive, 420, -420, 400, 110));
}
