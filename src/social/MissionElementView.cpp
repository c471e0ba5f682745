/*
 * Builds the scroll area and the row template of a mission page, and fills a row each time the
 * pool hands it a controller. SetupController is the centre: it stores the controller, binds the
 * clicks, sets texts and button state, and starts the thumbnail request. The click methods and the
 * late image answer read the stored controller again when they run, so they act on the mission the
 * row shows at that moment and not on the one it was bound with.
 */
#include "social/MissionElementView.h"

#include "content/DownloadImageManager.h"
#include "core/QuorDateTime.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/Text.h"
#include "engine/scene/Texture.h"
#include "engine/scene/UiBuilder.h"
#include "social/MissionDetailPopup.h"
#include "ui/QuorColor.h"
#include "ui/ScreenTemplates.h"

#include <string>

using Quor::DownloadImageManager;
using Quor::ScreenTemplates;

namespace {

// One pixel is enough for a plain colour, as the image that shows the sprite scales it to its own
// size. Apply must follow SetPixel, which by itself changes just the texture's pixel data.
std::shared_ptr<Engine::Sprite> SolidSprite(Engine::Color color, const char* name) {
    auto texture = std::make_shared<Engine::Texture2D>(1, 1);
    texture->SetPixel(0, 0, color);
    texture->Apply();
    return std::make_shared<Engine::Sprite>(texture, name);
}

} // namespace

void MissionElementView::SetupController(const std::shared_ptr<Quor::IPoolableScrollElement>& controller) {
    _controller = std::dynamic_pointer_cast<MissionElementController>(controller);
    // For a null controller, one of another type or one without data, the widgets keep what they
    // showed before; the click methods check the controller too and then do nothing.
    if (!_controller || !_controller->data) return;
    const auto& mission = *_controller->data;
    // Bound here, not in the template: each pooled copy calls its own handlers.
    Engine::Handle<MissionElementView> self(this);
    // The handlers capture the row and no mission, so they stay right when the row is given
    // another controller later.
    if (auto* detail = _detailBtn.get())
        detail->SetOnClick([self] {
            if (auto* row = self.get()) row->OnClickDetail();
        });
    if (auto* receive = _receiveBtn.get())
        receive->SetOnClick([self] {
            if (auto* row = self.get()) row->OnClickReceive();
        });
    SetReceiveButtonStatus();
    // In the history every mission was cleared, so the label would say nothing there; it marks
    // rows whose reward is still waiting.
    if (auto* clear = _clearLabelObj.get()) clear->SetActive(mission.cleared && !_controller->isHistory);
    if (auto* label = _conditionLbl.get()) label->text(mission.conditionText.value_or(""));
    if (auto* label = _rewardLbl.get()) label->text(mission.rewardText.value_or(""));
    if (auto* expiry = _expirationDateObj.get()) expiry->SetActive(!_controller->isHistory);
    if (auto* label = _expirationDateLbl.get(); label && !_controller->isHistory) {
        // An end that is absent or cannot be read gives no value, and the row then shows
        // NoEndText, in line with IsExpired, which is false for such a mission.
        auto end = MissionElementController::EndAtInJapan(mission);
        label->text(end ? Quor::DateTimeUtility::GetRemainingTimeString(*end) : NoEndText);
    }
    SetThumbImage(mission.id, mission.thumbnailUrl.value_or(""));
}

// Picks one of three states. A history row reads as received and is disabled; a cleared mission
// can be clicked, with white text and the activate image locked on; one not yet cleared keeps the
// receive text but is disabled and grey. History is tested first, so a cleared mission in the
// history stays disabled. Each branch sets all four properties, because a reused row still carries
// those of its last mission.
void MissionElementView::SetReceiveButtonStatus() {
    CommonButton* button = _receiveBtn.get();
    if (!button || !_controller || !_controller->data) return;
    const Engine::Color gray = Quor::QuorColor::common().gray;
    if (_controller->isHistory) {
        button->SetText(ReceivedText);
        button->SetButtonEnable(false);
        button->SetTextColor(gray);
        button->UnlockActivateImage();
    } else if (_controller->data->cleared) {
        button->SetText(ReceiveText);
        button->SetButtonEnable(true);
        button->SetTextColor(Engine::Color::white());
        button->LockActivateImage();
    } else {
        button->SetText(ReceiveText);
        button->SetButtonEnable(false);
        button->SetTextColor(gray);
        button->UnlockActivateImage();
    }
}

void MissionElementView::SetThumbImage(std::int32_t id, const std::string& url) {
    // The old sprite goes first: a reused row would otherwise show the previous mission's reward
    // until the answer arrives, or for good if none does.
    if (auto* image = _rewardImg.get()) image->sprite(nullptr);
    Engine::Handle<MissionElementView> self(this);
    DownloadImageManager::RequestImage(
        std::to_string(id), DownloadImageManager::RequestType::REWARD_THUMBNAIL, url,
        [self](const std::string& fileName, std::shared_ptr<Engine::Sprite> sprite) {
            auto* row = self.get();
            // The row may show another mission by now: pooled rows are reused while scrolling.
            if (!row || !row->_controller || !row->_controller->data) return;
            // The answer is matched by file name. If the request was for mission 12 and the row
            // now shows 15, the name built from 15 differs, so the sprite for 12 is dropped and
            // the request made for 15 fills the image.
            if (fileName != DownloadImageManager::GetFileName(std::to_string(row->_controller->data->id))) return;
            if (auto* image = row->_rewardImg.get()) image->sprite(std::move(sprite));
        });
}

void MissionElementView::OnClickDetail() {
    if (!_controller || !_controller->data) return;
    const auto& mission = *_controller->data;
    MissionDetailPopup::Open(mission.id, mission.detailText.value_or(""), mission.bannerUrl.value_or(""));
}

void MissionElementView::OnClickReceive() {
    // The controller calls back into the page that made it, so the row needs to know nothing of
    // the server request.
    if (_controller) _controller->ReceiveAward();
}

void MissionElementView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableScrollElementViewBase::VisitReferences(v);
    v(_rewardImg);
    v(_detailBtn);
    v(_receiveBtn);
    v(_downloadIconObj);
    v(_conditionLbl);
    v(_rewardLbl);
    v(_expirationDateLbl);
    v(_expirationDateObj);
    v(_clearLabelObj);
}

MissionElementView::List MissionElementView::BuildList(Engine::Node& parent, float top) {
    using Engine::UiBuilder;
    using Ink = ScreenTemplates;
    List list;
    UiBuilder area = UiBuilder(parent).Child("ScrollList");
    // Pivot first: moving the pivot of a stretched rect would shift it up over the buttons.
    area.Pivot({0.5f, 1}).Stretch(0, 0, 0, top);
    ScreenTemplates::Fill(area.node(), {1, 1, 1, 0.6f});
    UiBuilder content = area.Child("Content");
    // Held by its top left corner, so that any size given to it later extends to the right and
    // down from there.
    content.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size(0, 0);
    auto& scroll = area.Add<Engine::ScrollRect>();
    scroll.content(&content.rect());
    scroll.horizontal(false);
    scroll.movementType(Engine::MovementType::Clamped);
    auto& view = area.Add<Quor::PoolableScrollListView>();
    view._scrollRect = &scroll;
    view._contentPadding = Quor::ScrollableListViewBase::Padding(16, 16, 0, 0);
    Engine::Handle<Quor::PoolableScrollListView> handle(view);
    // The listener goes through a handle, since a scroll event may come when the view is already
    // gone.
    scroll.onValueChanged.AddListener([handle](Engine::Vector2 value) {
        if (auto* shown = handle.get()) shown->OnScrollRectValueChanged(value);
    });
    list.view = &view;

    UiBuilder row = UiBuilder(parent).Child("MissionElement");
    row.Size(Width, Height);
    ScreenTemplates::Fill(row.node(), Ink::PanelFace);
    auto& element = row.Add<MissionElementView>();
    UiBuilder thumb = row.Child("RewardImage");
    thumb.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(30, 0).Size(160, 160);
    element._rewardImg = &thumb.Add<Engine::Image>();
    UiBuilder download = thumb.Child("DownloadIcon");
    download.Size(48, 48).Active(false);
    download.Add<Engine::Image>();
    element._downloadIconObj = &download.node();

    // Adds a left-aligned label to the row. Anchor and pivot both sit at the middle of the left
    // edge, so x counts from the row's left edge and y from its centre line: the condition at y 40
    // stands above the reward at y -40, both starting at x 230, past the thumbnail that ends at
    // 190.
    auto text = [&](const char* name, float x, float y, float w, float size) -> Engine::TextLabel& {
        UiBuilder at = row.Child(name);
        at.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(x, y).Size(w, 70);
        auto& label = ScreenTemplates::Label(at.node(), "Label", "", size, Ink::Ink, Engine::TextAlignment::Left);
        label.richText(false); // server texts are shown as they are
        return label;
    };
    element._conditionLbl = &text("Condition", 230, 40, 900, 44);
    element._rewardLbl = &text("Reward", 230, -40, 700, 36);

    UiBuilder expiry = row.Child("Expiration");
    expiry.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(960, -40).Size(220, 60);
    ScreenTemplates::Fill(expiry.node(), Ink::PanelTitle);
    element._expirationDateObj = &expiry.node();
    element._expirationDateLbl = &ScreenTemplates::Label(expiry.node(), "Label", "", 32, Ink::Ink);

    UiBuilder clear = row.Child("ClearLabel");
    clear.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Pos(10, -10).Size(140, 50);
    ScreenTemplates::Fill(clear.node(), Ink::Positive);
    ScreenTemplates::Label(clear.node(), "Label", "CLEAR", 30, Engine::Color::white());
    element._clearLabelObj = &clear.node();

    // Here x counts from the row's centre, so half the width is taken off: 1280 - 800 = 480. At
    // 200 wide the button covers 1180 to 1380 from the left edge, starting where the expiry box
    // ends (960 + 220).
    auto& detail =
        ScreenTemplates::Button(row.node(), "DetailButton", "詳細", Ink::HeaderBar, 1280 - Width / 2, 0, 200, 120);
    element._detailBtn = &detail;
    // The receive button shows its pink face only while the reward can be taken (its locked-on
    // image); otherwise its own image is clear over a light plate that the grey tint of a spent
    // or pending button leaves alone, so that the grey label keeps reading.
    UiBuilder plate = row.Child("ReceivePlate");
    // Same place and size as the button, and added before it so that it lies beneath. It takes no
    // raycasts, so it never catches a press meant for something else.
    plate.Pos(1480 - Width / 2, 0).Size(180, 160);
    ScreenTemplates::Fill(plate.node(), {0.88f, 0.88f, 0.9f, 1}).raycastTarget(false);
    auto& receive = ScreenTemplates::Button(row.node(), "ReceiveButton", ReceiveText, Engine::Color::white(),
                                            1480 - Width / 2, 0, 180, 160);
    // Both sprites are static: they are made on the first build and then shared by every later
    // one, so nothing may recolour them for a single row.
    static const auto clearFace = SolidSprite({0, 0, 0, 0}, "MissionReceiveClear");
    static const auto receivable = SolidSprite(Ink::Positive, "MissionReceivable");
    receive.node().GetComponent<Engine::Image>()->sprite(clearFace);
    receive.SetActivateSprite(receivable);
    element._receiveBtn = &receive;
    // The row is a pattern to copy, so it is switched off and does not appear on the page itself.
    row.Active(false);
    list.elementTemplate = &element;
    return list;
}
