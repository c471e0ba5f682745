/*
 * Shows a message dialog with up to two buttons and offers ready-made openers for common cases. An
 * opener fills a SceneParam, usually through SetParameter and SetButton2, and passes it to the
 * scene manager. InitWithParameter then copies texts, colour and callbacks from the parameter into
 * the popup and clones a button for each slot in use. A tap runs the slot's callback and, if the
 * slot asks for it, Close, which runs the close callback once. BuildTemplate creates the node tree
 * and the two button prefabs that are cloned.
 */
#include "ui/MessagePopup.h"

#include "core/ApplicationConfig.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/UiHooks.h"

using Engine::UiBuilder;
using ButtonType = MessagePopup::ButtonType;
using Quor::ScreenTemplates;
using Quor::ScreenType;

namespace {

// The hooks supply the target scene as an optional; when it is empty the tap makes no jump.
void JumpTo(const std::optional<ScreenType>& type, bool clearHistory) {
    if (type) SceneBase::sceneManager().JumpToScene(*type, nullptr, clearHistory);
}

// Going home keeps the scene history, unlike the jumps of the limit dialogs below, which clear it.
void JumpToHome() { JumpTo(Quor::UiHooks::hooks().homeScene(), false); }

void OpenStorePage() { Quor::UiHooks::hooks().openUrl(Quor::ApplicationConfig::StoreURL()); }

} // namespace

// ---- parameters ----

MessagePopup::SceneParamPtr MessagePopup::SceneParam::SetButton1(ButtonType type, std::function<void()> onClicked,
                                                                 bool closeAfterClicked, std::string customText) {
    // The whole slot is replaced, so a second call leaves nothing of the first. Returning
    // shared_from_this allows chaining but needs a parameter already owned by a shared_ptr; on a
    // plain stack object it throws.
    button1 = ButtonParam(type, std::move(onClicked), closeAfterClicked, std::move(customText));
    return shared_from_this();
}

MessagePopup::SceneParamPtr MessagePopup::SceneParam::SetButton2(ButtonType type, std::function<void()> onClicked,
                                                                 bool closeAfterClicked, std::string customText) {
    button2 = ButtonParam(type, std::move(onClicked), closeAfterClicked, std::move(customText));
    return shared_from_this();
}

// Lets a finished chain of setters end in Open; the object must be owned by a shared_ptr here too.
void MessagePopup::SceneParam::Open(bool isImportant, bool executePriority) {
    MessagePopup::Open(shared_from_this(), isImportant, executePriority);
}

// Decides which prefab SetupButton clones, so it affects the look of a button and not what a tap
// does.
bool MessagePopup::IsNegative(ButtonType type) {
    return type == ButtonType::Close || type == ButtonType::No || type == ButtonType::Cancel;
}

// SetupButton uses this label only when the slot has no custom text. The switch has no default, so
// compilers can warn when a new type lacks a case; None falls through to the empty string.
std::string MessagePopup::ToDisplayText(ButtonType type) {
    switch (type) {
    case ButtonType::Close: return TextDefines::Common::close();
    case ButtonType::Ok: return TextDefines::Common::ok();
    case ButtonType::Retry: return TextDefines::Common::retry();
    case ButtonType::Yes: return TextDefines::Common::yes();
    case ButtonType::No: return TextDefines::Common::no();
    case ButtonType::Cancel: return TextDefines::Common::cancel();
    case ButtonType::None: break;
    }
    return "";
}

// Fills slot 1 only; openers with two buttons add the second with SetButton2 before opening.
MessagePopup::SceneParamPtr MessagePopup::SetParameter(std::string title, std::string message, ButtonType button1Type,
                                                       std::function<void()> onClickedButton1,
                                                       bool closeAfterClickedButton1, std::string button1CustomText,
                                                       bool closeable, std::function<void()> onClose,
                                                       std::optional<Engine::Color> shieldColor) {
    auto param =
        std::make_shared<SceneParam>(std::move(title), std::move(message), closeable, std::move(onClose), shieldColor);
    param->SetButton1(button1Type, std::move(onClickedButton1), closeAfterClickedButton1, std::move(button1CustomText));
    return param;
}

// The openers end up here, directly or through one another, so this is the one place that talks to
// the scene manager.
void MessagePopup::Open(const SceneParamPtr& param, bool isImportant, bool executePriority) {
    sceneManager().OpenPopup<MessagePopup>(param, isImportant, executePriority);
}

// ---- general openers ----

void MessagePopup::Open(std::string title, std::string message, std::function<void()> onClickOk,
                        std::function<void()> onClickCancel, bool isImportant, bool closeable, bool executePriority) {
    // Cancel takes slot 1 and Ok slot 2. Slot 1 is cloned into the button row first, and the other
    // two-button openers keep the same order, with the declining choice in slot 1.
    auto param = SetParameter(std::move(title), std::move(message), ButtonType::Cancel, std::move(onClickCancel), true,
                              "", closeable);
    param->SetButton2(ButtonType::Ok, std::move(onClickOk));
    Open(param, isImportant, executePriority);
}

// A tap on Ok runs onClickOk and then, because the button closes the dialog, onClose as well. Work
// placed in both callbacks would happen twice.
void MessagePopup::OpenOK(std::string title, std::string message, std::function<void()> onClickOk, bool isImportant,
                          bool closeable, bool executePriority, std::function<void()> onClose) {
    Open(SetParameter(std::move(title), std::move(message), ButtonType::Ok, std::move(onClickOk), true, "", closeable,
                      std::move(onClose)),
         isImportant, executePriority);
}

// The short form opens with executePriority true and without a close callback.
void MessagePopup::OpenOK(std::string message, std::function<void()> onClickOk, bool isImportant, bool closeable) {
    OpenOK("", std::move(message), std::move(onClickOk), isImportant, closeable, true, nullptr);
}

// Differs from OpenOK only in the order of its arguments, with onClose next to onClickOk.
void MessagePopup::OpenOKRegisterClose(std::string title, std::string message, std::function<void()> onClickOk,
                                       std::function<void()> onClose, bool isImportant, bool closeable,
                                       bool executePriority) {
    OpenOK(std::move(title), std::move(message), std::move(onClickOk), isImportant, closeable, executePriority,
           std::move(onClose));
}

// A lone Cancel button. Empty buttonText falls back to the standard label, and without a
// shieldColor the popup uses its default dimmer colour.
void MessagePopup::OpenCancel(std::string title, std::string message, std::function<void()> onClickCancel,
                              bool isImportant, bool closeable, std::string buttonText,
                              std::optional<Engine::Color> shieldColor, bool executePriority) {
    Open(SetParameter(std::move(title), std::move(message), ButtonType::Cancel, std::move(onClickCancel), true,
                      std::move(buttonText), closeable, nullptr, shieldColor),
         isImportant, executePriority);
}

void MessagePopup::OpenOKCancel(std::string message, std::function<void()> onClickOk,
                                std::function<void()> onClickCancel, bool isImportant, bool closeable,
                                std::string title, bool executePriority, std::string cancelText, std::string okText) {
    // Title and both labels come late in the argument list here, so check the order when switching
    // from another opener. An empty label falls back to the standard text of its type.
    auto param = SetParameter(std::move(title), std::move(message), ButtonType::Cancel, std::move(onClickCancel), true,
                              std::move(cancelText), closeable);
    param->SetButton2(ButtonType::Ok, std::move(onClickOk), true, std::move(okText));
    Open(param, isImportant, executePriority);
}

void MessagePopup::OpenYesNo(std::string title, std::string message, std::function<void()> onClickYes,
                             std::function<void()> onClickNo, bool isImportant, bool closeable, bool executePriority) {
    auto param =
        SetParameter(std::move(title), std::move(message), ButtonType::No, std::move(onClickNo), true, "", closeable);
    param->SetButton2(ButtonType::Yes, std::move(onClickYes));
    Open(param, isImportant, executePriority);
}

// canRetry changes only the button's type and so its label; the same onClickButton runs for Retry
// and for Ok, so the caller has to supply the matching action. The dialog is opened as important
// and with priority.
void MessagePopup::OpenGeneralAlertErrorPopup(std::string title, std::string message, bool canRetry, bool closeable,
                                              std::function<void()> onClickButton, std::function<void()> onClose) {
    Open(SetParameter(std::move(title), std::move(message), canRetry ? ButtonType::Retry : ButtonType::Ok,
                      std::move(onClickButton), true, "", closeable, std::move(onClose)),
         true, true);
}

// ---- canned dialogs ----

void MessagePopup::OpenNameCardDeleteConfirm(std::function<void()> onClickYes, bool executePriority) {
    // Cancel has no callback and merely closes the dialog; deletion hangs on the Ok button alone.
    auto param =
        SetParameter(TextDefines::Album::myNameCardDeleteChkTitle(), TextDefines::Album::eachNameCardDeleteChkMsg(),
                     ButtonType::Cancel, nullptr, true, "", true);
    param->SetButton2(ButtonType::Ok, std::move(onClickYes));
    Open(param, false, executePriority);
}

void MessagePopup::OpenDownloadContentConfirm(double sizeToDownload, std::function<void()> onClickYes,
                                              std::function<void()> onClickNo) {
    // The size is inserted as given, in front of the unit MB, so the caller must pass megabytes
    // and round the number if needed.
    const std::string message = Quor::Core::StringFormat::Format(
        "不足データのダウンロードを開始します。\n(約{0}MB)\n※Wi-Fi環境でのダウンロードを推奨します。", sizeToDownload);
    // closeable is false, so the dialog is meant to be answered with one of its buttons, each of
    // which has its own callback.
    auto param =
        SetParameter("不足データのダウンロード", message, ButtonType::Cancel, std::move(onClickNo), true, "", false);
    param->SetButton2(ButtonType::Ok, std::move(onClickYes), true, "開始");
    Open(param, false, true);
}

void MessagePopup::OpenApplicationQuit(std::optional<std::string> message, bool closeable) {
    std::string text = message.value_or("本アプリを終了します。");
    // When not closeable, the dialog offers a single Ok that quits and is opened as important.
    // Otherwise the user also gets a Cancel that just closes it, and the dialog is not marked
    // important.
    if (!closeable) {
        Open(SetParameter(TextDefines::Common::closeAppPopTitle(), std::move(text), ButtonType::Ok, &OnQuitApp, true,
                          "", false),
             true, true);
        return;
    }
    auto param = SetParameter(TextDefines::Common::closeAppPopTitle(), std::move(text), ButtonType::Cancel, nullptr,
                              true, "", true);
    param->SetButton2(ButtonType::Ok, &OnQuitApp);
    Open(param, false, true);
}

void MessagePopup::OpenConfirmApplicationQuit() {
    // Cancel only closes the dialog and leaves the app running; quitting needs the second button.
    auto param = SetParameter(TextDefines::Common::Confirmation(),
                              "別端末で本アプリを起動したため、\n再度アプリを起動するまでは他の画面には遷移できません",
                              ButtonType::Cancel, nullptr, true, "", true);
    param->SetButton2(ButtonType::Ok, &OnQuitApp, true, "アプリ終了");
    Open(param, true, true);
}

void MessagePopup::OpenConnectionConflicted(std::function<void()> onClickYes, std::function<void()> onClickNo) {
    // Not closeable, so the choice between taking over on this device and declining is made by a
    // button, and one of the two callbacks receives it.
    auto param =
        SetParameter("注意",
                     "同じRukanを登録している本アプリが別端末で起動していますが、この端末でアプリを起動しますか？\n"
                     "現在、別端末で起動しているアプリは強制終了となり、作業中のデータもサーバーに保存されません。",
                     ButtonType::Cancel, std::move(onClickNo), true, "", false);
    param->SetButton2(ButtonType::Ok, std::move(onClickYes), true, "起動する");
    Open(param, false, true);
}

void MessagePopup::OpenForceUpdate() {
    // The button does not close the dialog and closeable is false, so the dialog is still there
    // when the user comes back from the store, and the button can be tapped again.
    Open(SetParameter(
             "アップデート",
             "新しいアプリのバージョンがリリースされました。\n最新バージョンへのアップデートをお願いいたします。",
             ButtonType::Ok, &OpenStorePage, false, "ストアへ", false),
         true, true);
}

void MessagePopup::OpenCardLimitPopup(std::string title, std::string message, std::string okText,
                                      std::function<void()> onClickOk, bool isImportant, bool closeable,
                                      bool executePriority) {
    // Cancel here does more than close: it also jumps to the home scene. The same applies to the
    // dialogs that go through this opener.
    auto param =
        SetParameter(std::move(title), std::move(message), ButtonType::Cancel, &JumpToHome, true, "", closeable);
    // Type No gives the second button the negative prefab although it carries the onward action.
    // Its label comes from okText; an empty okText would show the standard text for No.
    param->SetButton2(ButtonType::No, std::move(onClickOk), true, std::move(okText));
    Open(param, isImportant, executePriority);
}

void MessagePopup::OpenCollectionLimitPopup() {
    // The target scene is looked up inside the lambda, so the hook is asked when the button is
    // tapped and not when the dialog opens.
    OpenCardLimitPopup(
        TextDefines::Exchange::olrExchangeCardMaxPopupTitle(), TextDefines::Exchange::olrExchangeCardMaxPopupMessage(),
        TextDefines::Exchange::olrExchangeCardMaxPopupOkText(),
        [] { JumpTo(Quor::UiHooks::hooks().exchangeNameCardScene(), true); }, false, true, true);
}

void MessagePopup::OpenOnlineApplyLimitPopup(std::string title, std::string message) {
    // Unlike in OpenCardLimitPopup, Cancel has no callback here and the user stays on the current
    // scene.
    auto param = SetParameter(std::move(title), std::move(message), ButtonType::Cancel, nullptr, true, "", true);
    param->SetButton2(
        ButtonType::No, [] { JumpTo(Quor::UiHooks::hooks().onlineExchangeRequestListScene(), true); }, true,
        TextDefines::Exchange::olrExchangeCardLimitApplyPopupOkText());
    Open(param, true, true);
}

void MessagePopup::OpenMyCardLimitPopup() {
    // The only button has no callback, so a tap simply closes the notice.
    Open(SetParameter(TextDefines::ExportNameCard::cardMaxPopupTitle(),
                      TextDefines::ExportNameCard::cardMaxPopupMessage(), ButtonType::Ok, nullptr, true, "", true),
         false, true);
}

// A static function, so its address can be handed to the quit dialogs as a button callback.
void MessagePopup::OnQuitApp() { Quor::ApplicationConfig::QuitApp(); }

// ---- the dialog ----

std::string MessagePopup::titleText() const {
    // With no title label bound the answer is an empty string, the same as for a blank title.
    auto* l = _title.get();
    return l ? l->text() : std::string();
}

std::string MessagePopup::messageText() const {
    auto* l = _detail.get();
    return l ? l->text() : std::string();
}

void MessagePopup::InitWithParameter(const SceneBase::SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A null parameter or one of another type ends the set-up here, and the popup keeps the texts
    // and buttons it had.
    if (!param) return;
    if (auto* t = _title.get()) {
        // With plainText the label does not parse markup, so tags in the text show as typed. The
        // mode is set before the text in both labels.
        t->richText(!param->plainText);
        t->text(param->title);
    }
    if (auto* d = _detail.get()) {
        d->richText(!param->plainText);
        d->text(param->message);
    }
    _closeable = param->closeable;
    _popupShieldColor = param->shieldColor.value_or(PopupScene::DefaultShieldColor);
    // Callbacks are copied, not moved, out of the parameter, which stays intact for whoever still
    // holds it.
    _onClose = param->onClose;
    // Old buttons must go before new ones are cloned; otherwise initialising the popup again would
    // add to the row instead of replacing it.
    ClearButtons();
    // An unused slot yields an empty handle and adds nothing to the row.
    _button1 = SetupButton(param->button1, &MessagePopup::OnClickButton1);
    _onClickedButton1 = param->button1.onClickedButton;
    _closeAfterClickedButton1 = param->button1.closeAfterClickedButton;
    _button2 = SetupButton(param->button2, &MessagePopup::OnClickButton2);
    _onClickedButton2 = param->button2.onClickedButton;
    _closeAfterClickedButton2 = param->button2.closeAfterClickedButton;
}

void MessagePopup::ClearButtons() {
    auto* row = _buttonParentObject.get();
    if (!row) return;
    // Counting down keeps the remaining indices valid while children vanish: with two children i
    // is 1, then 0. The test comes before the decrement takes effect in the body, so the unsigned
    // index is not used below 0. Immediate destruction empties the row before the new buttons
    // arrive.
    for (std::size_t i = row->childCount(); i-- > 0;) Engine::Node::DestroyImmediate(row->GetChild(i));
}

// Clones one button into the row and ties it to the given member function. An unused slot, a
// missing row or prefab, or a clone without a CommonButton gives an empty handle instead of an
// error.
Engine::Handle<CommonButton> MessagePopup::SetupButton(const ButtonParam& param, void (MessagePopup::*onClick)()) {
    auto* row = _buttonParentObject.get();
    if (param.buttonType == ButtonType::None || !row) return {};
    // Index 0 is the positive prefab and 1 the negative one, as BuildTemplate stores them.
    auto* prefab = _buttonPrefabs[IsNegative(param.buttonType) ? 1 : 0].get();
    if (!prefab) return {};
    Engine::Node& copy = node().scene().Instantiate(prefab->node(), row);
    // Activates the copy explicitly, so it does not depend on the prefab's own active flag.
    copy.SetActive(true);
    auto* button = copy.GetComponent<CommonButton>();
    if (!button) return {};
    button->SetOnClick([this, onClick] { (this->*onClick)(); });
    button->SetText(param.buttonCustomText.empty() ? ToDisplayText(param.buttonType) : param.buttonCustomText);
    return Engine::Handle<CommonButton>(button);
}

void MessagePopup::OnClickButton1() {
    if (_closing) return;
    // The callback runs before the close, so it still finds this dialog open. It is called through
    // a copy, which stays valid even if the member is reassigned meanwhile. Should the callback
    // call Close itself, the call below returns early.
    if (auto action = _onClickedButton1) action();
    if (_closeAfterClickedButton1) Close();
}

// Mirrors the first button with the callback and close flag of slot 2. Once _closing is set by
// either button, taps on both are ignored.
void MessagePopup::OnClickButton2() {
    if (_closing) return;
    if (auto action = _onClickedButton2) action();
    if (_closeAfterClickedButton2) Close();
}

void MessagePopup::Close() {
    // The close animates; a second request meanwhile (back key, dimmer, another button) would
    // run onClose again or close the next dialog of this type.
    if (_closing) return;
    // Set before the base class is called, so a Close arriving from inside that call is already
    // turned away.
    _closing = true;
    PopupScene::Close();
    // The callback is moved out of the member before it runs, and it runs after PopupScene::Close
    // has returned. It is reached by every accepted close, whether a button, the back key or the
    // dimmer asked for it.
    if (auto onClose = std::exchange(_onClose, nullptr)) onClose();
}

void MessagePopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_title);
    v(_detail);
    v(_buttonParentObject);
    v(_buttonPrefabs[0]);
    v(_buttonPrefabs[1]);
    v(_button1);
    v(_button2);
}

// Builds the dialog's node tree under root and binds the parts that InitWithParameter and
// SetupButton rely on: title, message, button row and the two prefabs.
void MessagePopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    // Room for six lines of 42 px, as the longest messages (a completed application) take.
    auto& panel = ScreenTemplates::Panel(body, 1240, 780, false, false);
    auto& popup = root.AddComponent<MessagePopup>();
    popup._popupPanel.Reset(&panel);
    popup._title.Reset(panel._label.get());

    UiBuilder detail = UiBuilder(panel.node()).Child("Detail");
    detail.Stretch(80, 210, 80, 150);
    auto& message = ScreenTemplates::Label(detail.node(), "Label", "", 42, ScreenTemplates::Ink);
    message.lineSpacing(12);
    popup._detail.Reset(&message);

    UiBuilder row = UiBuilder(panel.node()).Child("Buttons");
    // The row is 900 wide: two buttons of 380 with a gap of 60 take 820 and fit, while a third
    // would need 1260.
    row.Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Pos(0, 50).Size(900, 120);
    auto& layout = row.Add<Engine::HorizontalLayoutGroup>();
    layout.spacing = 60;
    layout.childAlignment = Engine::TextAnchor::MiddleCenter;
    // Without forced expansion the buttons are not spread over the row, so one or two of them sit
    // centred as a group.
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    popup._buttonParentObject.Reset(&row.node());

    UiBuilder prefabs = UiBuilder(panel.node()).Child("ButtonTemplates");
    // The holder is inactive, so the prefabs themselves stay out of sight; the clones are placed
    // in the row instead.
    prefabs.Active(false);
    // The order of these two slots must agree with the index SetupButton derives from IsNegative.
    // Their labels are left blank because each clone gets its text there.
    popup._buttonPrefabs[0].Reset(
        &ScreenTemplates::Button(prefabs.node(), "Positive", "", ScreenTemplates::Positive, 0, 0, 380, 110));
    popup._buttonPrefabs[1].Reset(
        &ScreenTemplates::Button(prefabs.node(), "Negative", "", ScreenTemplates::Negative, 0, 0, 380, 110));
}
