/*
 * Shows the account entries of a card as radio rows and opens the chosen one in the Twitter app.
 * InitWithParameter hands each row its account and a callback; a row switched on writes its
 * account into _selectedString, and OnClickOkButton checks that string before it builds a link.
 * The rows share one toggle group, while each row keeps its own subscription.
 */
#include "social/TwitterProfilePopup.h"

#include "api/records/CollectionRecords.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/device/InstalledPackages.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UiBuilder.h"
#include "social/TwitterUtility.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

#include <stdexcept>

using Quor::ScreenTemplates;
using Quor::Model::Data::DetailProfileType;

void TwitterProfileItem::SetUp(const std::optional<std::string>& text, bool isActive,
                               std::function<void(const std::string&)> onToggle) {
    const std::string account = text.value_or("");
    // The @ is for display: account abc is shown as @abc, but the callback gets abc. A missing
    // text gives a lone @ and an empty account.
    if (auto* label = _text.get()) label->text("@" + account);
    Engine::Toggle* toggle = _toggle.get();
    if (!toggle) return;
    // Dropped before the toggle is changed, so a second SetUp neither calls the old callback nor
    // leaves two listening.
    _listener.Reset();
    // A group refuses to switch its last toggle off: the state is set outside it.
    auto group = toggle->group();
    toggle->group({});
    toggle->SetIsOnWithoutNotify(isActive);
    toggle->group(group);
    // Switching off is ignored: when the choice moves from one row to another, just the new row
    // reports. The account is captured by copy, as the local ends with this call.
    _listener = toggle->onValueChanged.Subscribe([onToggle, account](bool on) {
        if (on && onToggle) onToggle(account);
    });
    // The state was set without notification and before the subscription, so a row that starts on
    // has to report itself here; otherwise OK would find no choice until a tap.
    if (isActive && onToggle) onToggle(account);
}

void TwitterProfileItem::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_toggle);
    v(_text);
}

void TwitterProfilePopup::Init() {
    PopupScene::Init();
    if (auto* o = _landscapeTargetObject.get()) o->SetActive(false);
    if (auto* o = _portraitTargetObject.get()) o->SetActive(false);
    Engine::Handle<TwitterProfilePopup> self(this);
    if (auto* ok = _okButton.get()) {
        ok->SetText(TextDefines::Twitter::twitterConnectOk());
        ok->SetOnClick([self] {
            if (auto* popup = self.get()) popup->OnClickOkButton();
        });
    }
    if (auto* cancel = _cancelButton.get()) {
        cancel->SetText(TextDefines::Twitter::twitterConnectCancel());
        cancel->SetOnClick([self] {
            if (auto* popup = self.get()) popup->OnClickCancelButton();
        });
    }
}

void TwitterProfilePopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    if (!sceneParam) return;
    // A null parameter leaves the rows as built, one of another type throws invalid_argument, and
    // one without a card ends the setup below with the rows untouched.
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!_param) throw std::invalid_argument("TwitterProfilePopup: the parameter is not its SceneParam");
    const auto& card = _param->exchangeCardData;
    if (!card) return;
    if (auto* label = _twitterProfileText.get())
        label->text(Quor::Core::StringFormat::Format(TextDefines::Twitter::twitterConnectProfile(),
                                                     card->ProducerName().value_or("")));
    // Stays 0 when the profile or its list is missing, which hides all rows. With three entries
    // rows 0 to 2 are shown and 3 to 7 hidden; entries from the ninth on have no row.
    const std::size_t entries = card->profile && card->profile->sns ? card->profile->sns->size() : 0;
    Engine::Handle<TwitterProfilePopup> self(this);
    for (std::size_t i = 0; i < _twitterProfileItems.size(); ++i) {
        TwitterProfileItem* item = _twitterProfileItems[i].get();
        if (!item) continue;
        item->node().SetActive(i < entries);
        std::shared_ptr<Quor::Model::Data::SnsAccountData> entry;
        if (i < entries) entry = (*card->profile->sns)[i];
        // Hidden rows are set up too, with no text and switched off, so they report no account
        // here. A null entry inside the list is treated the same, but its row is visible.
        item->SetUp(entry ? entry->account : std::nullopt,
                    entry && entry->detailProfileType() == DetailProfileType::Twitter, [self](const std::string& text) {
                        if (auto* popup = self.get()) popup->_selectedString = text;
                    });
    }
}

// With nothing chosen _selectedString is empty, fails the check and no link is opened; a name with
// a space fails likewise.
void TwitterProfilePopup::OnClickOkButton() {
    // Another player's entry: only a real screen name, percent-encoded, goes into the link.
    if (auto name = Quor::TwitterUtility::ValidScreenName(_selectedString))
        Engine::Device::InstalledPackages::OpenAppLink(Quor::TwitterUtility::AppLink(*name));
}

void TwitterProfilePopup::OnClickCancelButton() { sceneManager().ClosePopup<TwitterProfilePopup>(); }

void TwitterProfilePopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_landscapeTargetObject);
    v(_portraitTargetObject);
    v(_twitterProfileText);
    for (auto& item : _twitterProfileItems) v(item);
    v(_okButton);
    v(_cancelButton);
}

void TwitterProfilePopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1300, 900, false, false);
    auto& popup = root.AddComponent<TwitterProfilePopup>();
    popup._popupPanel.Reset(&panel);
    Engine::UiBuilder landscape = Engine::UiBuilder(panel.node()).Child("LandscapeTarget");
    landscape.Pos(-380, 60).Size(400, 250);
    popup._landscapeTargetObject.Reset(&landscape.node());
    Engine::UiBuilder portrait = Engine::UiBuilder(panel.node()).Child("PortraitTarget");
    portrait.Pos(-380, 60).Size(250, 400);
    popup._portraitTargetObject.Reset(&portrait.node());
    Engine::UiBuilder text = Engine::UiBuilder(panel.node()).Child("ProfileText");
    text.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos(0, -120).Size(-120, 120);
    popup._twitterProfileText.Reset(&ScreenTemplates::Label(text.node(), "Label", "", 38, ScreenTemplates::Ink));
    // The producer name and accounts come from another player: shown as they are.
    popup._twitterProfileText->richText(false);
    auto& group = panel.node().AddComponent<Engine::ToggleGroup>();
    for (std::size_t i = 0; i < ItemCount; ++i) {
        Engine::UiBuilder row = Engine::UiBuilder(panel.node()).Child("Item" + std::to_string(i));
        // Two columns of four: item 0 stands at (-300, 130), item 3 at (-300, -110) and item 5,
        // with 5 % 4 = 1, at (300, 50).
        const float column = i < ItemCount / 2 ? -300.0f : 300.0f;
        row.Pos(column, 130 - 80.0f * static_cast<float>(i % (ItemCount / 2))).Size(560, 70);
        ScreenTemplates::Fill(row.node(), ScreenTemplates::PanelTitle);
        Engine::UiBuilder check = row.Child("Check");
        check.Anchors({0, 0.5f}, {0, 0.5f}).Pos(40, 0).Size(40, 40);
        auto& mark = check.Add<Engine::Image>();
        mark.color(ScreenTemplates::Positive);
        // The row is the tap target; the mark must not catch the tap in front of it.
        mark.raycastTarget(false);
        Engine::UiBuilder label = row.Child("Text");
        label.Stretch(80, 0, 20, 0);
        auto& account =
            ScreenTemplates::Label(label.node(), "Label", "", 34, ScreenTemplates::Ink, Engine::TextAlignment::Left);
        account.richText(false);
        auto& toggle = row.Add<Engine::Toggle>();
        toggle.graphic(Engine::Handle<Engine::Graphic>(&mark));
        toggle.group(Engine::Handle<Engine::ToggleGroup>(&group));
        auto& item = row.Add<TwitterProfileItem>();
        item._toggle.Reset(&toggle);
        item._text.Reset(&account);
        popup._twitterProfileItems[i].Reset(&item);
    }
    // The captions are left empty because Init sets them together with the click handlers.
    popup._okButton.Reset(&ScreenTemplates::Button(panel.node(), "OkButton", "", ScreenTemplates::Positive, 220, -360));
    popup._cancelButton.Reset(
        &ScreenTemplates::Button(panel.node(), "CancelButton", "", ScreenTemplates::Negative, -220, -360));
}
