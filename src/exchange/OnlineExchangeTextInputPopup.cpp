/*
 * Extends the text input popup with a body text, a default text and a cancel callback that also
 * delivers a text. Open packs these into a SceneParam that the base class reads as well, and
 * InitWithParameter keeps the added parts. OK fills an empty field before the base class handles
 * it, while cancel, the shield and the back key meet in OnClickCancel.
 */
#include "exchange/OnlineExchangeTextInputPopup.h"

#include "app/TutorialManager.h"
#include "core/StringExtensions.h"
#include "core/TextDefines.h"
#include "engine/scene/InputField.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/SoundManager.h"

void OnlineExchangeTextInputPopup::Open(std::string input, std::string body, std::string defaultText,
                                        std::function<void(const std::string&)> output,
                                        std::function<void(const std::string&)> canselAction, int inputLimit,
                                        std::string header, Engine::InputField::LineType lineType, int lineLimit) {
    auto param = std::make_shared<SceneParam>();
    param->header = header.empty() ? TextDefines::NameCard::textInputPopupTitle() : std::move(header);
    param->input = std::move(input);
    param->inputLimit = inputLimit;
    param->output = std::move(output);
    param->lineType = lineType;
    param->lineLimit = lineLimit;
    param->body = std::move(body);
    param->canselAction = std::move(canselAction);
    param->defaultText = std::move(defaultText);
    sceneManager().OpenPopup<OnlineExchangeTextInputPopup>(std::move(param), false, true);
}

// The base class takes its share from the same object. A parameter of another type leaves onCansel
// and defaultText empty.
void OnlineExchangeTextInputPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    TextInputPopup::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) return;
    onCansel = param->canselAction;
    if (auto* body = _body.get()) body->text(param->body);
    defaultText = param->defaultText;
}

void OnlineExchangeTextInputPopup::SceneStart() {
    TextInputPopup::SceneStart();
    if (!Quor::TutorialManager::IsOnlineExchangeTutorial()) return;
    Quor::TutorialManager::EndSelect();
    _closeable = false;
    if (auto* cancel = popupPanel() ? popupPanel()->cancel() : nullptr) cancel->SetDisableInTutorial(true);
}

// Tests for an empty string, so a field holding just spaces is kept as typed.
void OnlineExchangeTextInputPopup::FillDefaultWhenEmpty() {
    if (auto* input = _input.get(); input && input->text().empty()) input->text(defaultText);
}

void OnlineExchangeTextInputPopup::OnClickOk() {
    FillDefaultWhenEmpty();
    TextInputPopup::OnClickOk();
}

void OnlineExchangeTextInputPopup::OnClickCancel() {
    // The acceptance goes on with the default text whatever was typed.
    if (auto* input = _input.get()) input->text(defaultText);
    // The default text did not pass through the user's typing, so it is cut to the input limit
    // here before it is handed on.
    const std::string text = StringExtensions::TruncateSubstringInByte(defaultText, inputLimit(), 1);
    // Copied before Close, so the call below does not depend on the popup's members still being
    // there.
    auto cancel = onCansel;
    Close();
    if (cancel) cancel(text);
}

void OnlineExchangeTextInputPopup::OnClickShield() {
    SoundManagerEx::Play(Se::se_001);
    OnClickCancel();
}

void OnlineExchangeTextInputPopup::OnPressAndroidBackKey() { OnClickCancel(); }

void OnlineExchangeTextInputPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    TextInputPopup::VisitReferences(v);
    v(_body);
}

void OnlineExchangeTextInputPopup::BuildTemplate(Engine::Node& root) {
    auto& popup = root.AddComponent<OnlineExchangeTextInputPopup>();
    BuildLayout(root, popup);
    // The body takes the prompt's place.
    popup._body = popup._startMessage;
    // The base class loses its handle to the label, so _body is the one to use and VisitReferences
    // has to report it.
    popup._startMessage.Reset(nullptr);
    if (auto* body = popup._body.get()) body->fontSize(30);
}
