#include "editor/CreateModeCanvasBasePopup.h"

#include <algorithm>
#include <set>

#include "card/canvas/NameCardObject.h"
#include "collection/NameCardCanvasListSetting.h"
#include "collection/NameCardCanvasThumbnailListElement.h"
#include "core/QuorDefines.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "engine/tween/SceneTweens.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

namespace {

// The alert's shake: 0.2 s, strength 15, vibrato 10, randomness 90, fading out.
constexpr Engine::ShakeOptions AlertShake{0.2, {15, 15, 0}, 10, 90, true, std::nullopt};

// The panel from top to bottom: the instruction (or alert) line, the slots, the buttons (their
// centre 100 above the panel's lower edge, 110 high).
constexpr float PanelHeight = 1040;
constexpr float HeadY = PanelHeight / 2 - 60;
constexpr Engine::Vector2 ListSize{1360, 775};
constexpr float ListY = HeadY - 45 - ListSize.y / 2;

} // namespace

int CreateModeCanvasBasePopup::_slotCount() const { return static_cast<int>(QuorDefines::canvasDefaultTitle().size()); }

std::vector<std::string> CreateModeCanvasBasePopup::slotNames() const {
    std::vector<std::string> names;
    for (const auto& [name, title] : QuorDefines::canvasDefaultTitle()) names.push_back(name);
    return names;
}

std::vector<std::string> CreateModeCanvasBasePopup::GetListCanvasFileName() const {
    const auto slots = slotNames();
    std::vector<std::string> names;
    for (auto& name : Quor::NameCardObject::GetSavedFiles(listFolder()))
        if (std::find(slots.begin(), slots.end(), name) != slots.end()) names.push_back(std::move(name));
    std::sort(names.begin(), names.end());
    return names;
}

void CreateModeCanvasBasePopup::OnClickThumb(Thumb& thumb) {
    focusThumb.Reset(&thumb);
    focusFileName = thumb.fileName;
}

void CreateModeCanvasBasePopup::OnImageChanged(Thumb&) {
    --_loadingCardCount;
    if (_loadingCardCount >= 1) return;
    CheckCardStatus();
}

void CreateModeCanvasBasePopup::CheckCardStatus() {
    const bool alert = CheckAlertActive();
    SetAlertGroupActivate(alert);
    if (auto* group = _titleGroup.get()) group->SetActive(!alert);
    if (alert)
        if (auto* label = _alertText.get()) label->text(alertText());
    // The newest saved design is marked; the first of equal dates.
    Quor::OpenCanvasMyNameCardThumbnailListElement* newest = nullptr;
    for (Thumb* element : elements()) {
        auto* slot = dynamic_cast<Quor::OpenCanvasMyNameCardThumbnailListElement*>(element);
        if (!slot) continue;
        slot->SetActiveLastUpdate(false);
        if (slot->hasThumb() && (!newest || newest->updateDate < slot->updateDate)) newest = slot;
    }
    if (newest) newest->SetActiveLastUpdate(true);
}

bool CreateModeCanvasBasePopup::CheckAlertActive() const {
    const auto listed = elements();
    return std::none_of(listed.begin(), listed.end(), [](Thumb* element) { return element->interactable(); });
}

void CreateModeCanvasBasePopup::SetAlertGroupActivate(bool active) {
    if (auto* group = _alertGroup.get()) group->SetActive(active);
    if (auto* button = _alertBtn.get()) button->node().SetActive(active);
}

bool CreateModeCanvasBasePopup::alertShown() const { return _alertGroup && _alertGroup->activeSelf(); }

std::string CreateModeCanvasBasePopup::detailText() const { return _detailText ? _detailText->text() : ""; }

void CreateModeCanvasBasePopup::OnClickAlert() {
    if (auto* group = _alertGroup.get()) Engine::SceneTweens::ShakePosition(group->rectTransform(), AlertShake);
}

std::vector<CreateModeCanvasBasePopup::Thumb*> CreateModeCanvasBasePopup::elements() const {
    std::vector<Thumb*> listed;
    if (auto* list = _myNameCardScrollView.get())
        for (const auto& item : list->elementList)
            if (Thumb* element = item.get()) listed.push_back(element);
    return listed;
}

void CreateModeCanvasBasePopup::UnselectAll() {
    focusFileName.clear();
    focusThumb.Reset(nullptr);
    if (auto* list = _myNameCardScrollView.get()) list->UnSelectAll();
}

void CreateModeCanvasBasePopup::Init() {
    PopupScene::Init();
    SetAlertGroupActivate(false);
    if (auto* list = _myNameCardScrollView.get()) list->SetSelectableMode(false, true);
    _loadingCardCount = 0;
}

void CreateModeCanvasBasePopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    if (auto* panel = popupPanel()) {
        if (auto* cancel = panel->cancel()) cancel->SetText(cancelBtnText());
        if (auto* ok = panel->ok()) {
            ok->SetText(okBtnText());
            ok->SetOnClick([this] {
                if (auto action = onClickOk()) action(focusFileName);
            });
        }
    }
    _closeable = true;
    if (auto* label = _detailText.get()) label->text(explainText());
    if (auto* button = _alertBtn.get()) button->SetOnClick([this] { OnClickAlert(); });
}

void CreateModeCanvasBasePopup::OnPrePopupInAnimation() {
    PopupScene::OnPrePopupInAnimation();
    focusFileName.clear();
    ResetScrollData();
}

void CreateModeCanvasBasePopup::ResetScrollData() {
    auto* list = _myNameCardScrollView.get();
    if (!list) return;
    const auto names = GetListCanvasFileName();
    // Counted before the build: a slot may answer at once.
    _loadingCardCount = static_cast<int>(names.size());
    Engine::Handle<CreateModeCanvasBasePopup> self(this);
    list->SetOnImageChanged([self](Thumb& thumb) {
        if (auto* popup = self.get()) popup->OnImageChanged(thumb);
    });
    list->SetUp(names, [self](Thumb& thumb) {
        if (auto* popup = self.get()) popup->OnClickThumb(thumb);
    });
    if (_loadingCardCount <= 0) CheckCardStatus();
}

void CreateModeCanvasBasePopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(focusThumb);
    v(_myNameCardScrollView);
    v(_titleGroup);
    v(_alertGroup);
    v(_detailText);
    v(_alertText);
    v(_alertBtn);
}

void CreateModeCanvasBasePopup::BuildParts(Engine::Node& root, CreateModeCanvasBasePopup& popup, bool withOk,
                                           const std::function<Thumb&(Engine::Node&)>& buildElement) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1500, PanelHeight, withOk, true);
    popup._popupPanel.Reset(&panel);
    // These popups have no title: the instruction line heads the panel instead.
    if (Engine::Node* bar = panel.node().Find("TitleBar")) bar->SetActive(false);
    Engine::UiBuilder title = Engine::UiBuilder(panel.node()).Child("TitleGroup");
    title.Pos(0, HeadY).Size(1300, 70);
    popup._titleGroup.Reset(&title.node());
    popup._detailText.Reset(&ScreenTemplates::Label(title.node(), "Detail", "", 36, ScreenTemplates::Ink));
    Engine::UiBuilder alert = Engine::UiBuilder(panel.node()).Child("AlertGroup");
    alert.Pos(0, HeadY).Size(1300, 80);
    ScreenTemplates::Fill(alert.node(), {1, 0.92f, 0.92f, 1});
    popup._alertGroup.Reset(&alert.node());
    popup._alertText.Reset(&ScreenTemplates::Label(alert.node(), "Alert", "", 34, {0.85f, 0.15f, 0.2f, 1}));
    auto& alertButton = ScreenTemplates::Button(alert.node(), "AlertButton", "", {1, 1, 1, 0.01f}, 0, 0, 1300, 80);
    popup._alertBtn.Reset(&alertButton);
    alert.Active(false);
    Engine::UiBuilder listArea = Engine::UiBuilder(panel.node()).Child("List");
    listArea.Pos(0, ListY).Size(ListSize.x, ListSize.y);
    popup._myNameCardScrollView.Reset(
        &NameCardCanvasListSetting::BuildTemplate(listArea.node(), ListSize, buildElement));
}
