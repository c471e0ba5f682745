/*
 * Shows the card design notice in one of two forms, chosen once in Init from the scene that is
 * current at that moment. BuildTemplate lays out the text and two tick rows with the layout
 * element switched off, the state the editor form needs. Init either keeps that and ties OK to the
 * confirm tick, or hides the rows and lets the text join the layout. RefreshOk depends on the mode
 * flag, so the flag has to be set before it is called.
 */
#include "editor/NameCardDesignCautionPopup.h"

#include "app/PrivacyAndTermsPopup.h"
#include "core/QuorPreferencesTable.h"
#include "core/TextDefines.h"
#include "editor/CreateNameCardScene.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonToggleButton.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;
using Quor::ScreenType;

void NameCardDesignCautionPopup::Open() { sceneManager().OpenPopup<NameCardDesignCautionPopup>(nullptr, false, true); }

void NameCardDesignCautionPopup::Init() {
    PopupScene::Init();
    using CardDesignCaution = TextDefines::CardDesignCaution;
    if (auto* panel = popupPanel()) panel->labelText(CardDesignCaution::title());
    if (auto* content = _contentText.get()) content->text(CardDesignCaution::contentText());
    // Decided here only; a later scene change does not alter the form of an open popup.
    _isEditorMode = ScreenType::Of<CreateNameCardScene>().IsKindOf(sceneManager().currentScene());
    CommonButton* ok = popupPanel() ? popupPanel()->ok() : nullptr;
    auto* notDisplay = _notDisplayNextToggle.get();
    auto* confirm = _confirmToggle.get();
    if (!_isEditorMode) {
        if (ok) ok->SetText(TextDefines::Common::close());
        // Hides the parent, which is the row holding both tick and label; hiding the toggle alone
        // would leave its text on screen.
        for (auto* tick : {notDisplay, confirm})
            if (tick) tick->node().parent()->SetActive(false);
        if (auto* layout = _baseLayoutElement.get()) layout->ignoreLayout = false;
        _closeable = true;
        return;
    }
    _closeable = false;
    if (ok) ok->SetText(TextDefines::Common::ok());
    if (notDisplay) {
        // The stored value is loaded before the listener is added, so loading it cannot trigger a
        // save.
        notDisplay->isOn(Quor::QuorPreferences::cardDesignCautionNotDisplay().GetValue());
        notDisplay->AddValueChangedListener(
            [](bool on) { Quor::QuorPreferences::cardDesignCautionNotDisplay().SetValue(on).Save(); });
    }
    Engine::Handle<NameCardDesignCautionPopup> self(this);
    if (confirm) {
        // Confirmation is not remembered: each opening over the editor starts with the tick off
        // and OK disabled.
        confirm->isOn(false);
        confirm->AddValueChangedListener([self](bool) {
            if (auto* popup = self.get()) popup->RefreshOk(false);
        });
    }
    // Brings OK in line with the tick at once, because the listener runs only on a later change;
    // this is the one forced call.
    RefreshOk(true);
}

// Reads the toggle itself instead of taking its value as an argument. With no confirm toggle the
// condition is false and OK stays disabled.
void NameCardDesignCautionPopup::RefreshOk(bool force) {
    if (!_isEditorMode) return;
    auto* confirm = _confirmToggle.get();
    if (auto* ok = popupPanel() ? popupPanel()->ok() : nullptr)
        ok->SetButtonEnable(confirm && confirm->isOn(), true, std::nullopt, force);
}

void NameCardDesignCautionPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_contentText);
    v(_notDisplayNextToggle);
    v(_confirmToggle);
    v(_baseLayoutElement);
}

void NameCardDesignCautionPopup::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    // The tick rows sit clear of OK, below the notice.
    auto& panel = ScreenTemplates::Panel(body, 1500, 1000, true, false);
    auto& popup = root.AddComponent<NameCardDesignCautionPopup>();
    popup._popupPanel.Reset(&panel);
    UiBuilder content = UiBuilder(panel.node()).Child("Content");
    content.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos(0, -140).Size(-160, 420);
    // Built with empty text, which Init fills in.
    popup._contentText.Reset(
        &ScreenTemplates::Label(content.node(), "Label", "", 32, ScreenTemplates::Ink, Engine::TextAlignment::TopLeft));
    // Left out of the layout while the ticks show; the plain notice gives it their room.
    auto& layout = content.Add<Engine::LayoutElement>();
    layout.ignoreLayout = true;
    popup._baseLayoutElement.Reset(&layout);
    // Builds one row as a holder with the tick and its label as children; Init relies on this
    // nesting to hide both together.
    auto row = [&](const char* name, const std::string& label, float y) -> Quor::ToggleButtonCompo& {
        UiBuilder holder = UiBuilder(panel.node()).Child(name);
        holder.Pos(0, y).Size(1100, 100);
        Quor::ToggleButtonCompo& tick =
            PrivacyAndTermsPopup::BuildTick(holder.node(), std::string(name) + "Toggle", -480, 0, 80);
        UiBuilder text = holder.Child("Label");
        text.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(130, 0).Size(950, 90);
        ScreenTemplates::Label(text.node(), "Text", label, 34, ScreenTemplates::Ink, Engine::TextAlignment::Left);
        return tick;
    };
    // Rows are 100 high and 110 apart (-120 and -230), which leaves a gap of 10.
    popup._confirmToggle.Reset(&row("Confirm", ConfirmLabel, -120));
    popup._notDisplayNextToggle.Reset(
        &row("NotDisplay", TextDefines::CardDesignCaution::doNotDisplayAfterNextTime(), -230));
}
