/*
 * Declares a dialog that is described by a shared parameter object and shown through static
 * openers. A caller either uses one of the openers or builds a SceneParam, adds its buttons
 * through calls that can be chained, and ends the chain with Open. The scene receives that object
 * as a base-class pointer in InitWithParameter. Each button's callback and close-after-click flag
 * have their own members in the dialog, next to the handles of the buttons made for it.
 */
#pragma once
// MessagePopup: the standard dialog (title, message, up to two buttons) and its canned openers.
// Buttons are made at run time from a positive and a negative template. onClose runs once per
// dialog, whichever of a button, the back key or the dimmer closes it. A parameter marked
// plainText shows its title and message exactly as given (texts from the server or from
// other players), with no rich-text tags interpreted.

#include "engine/scene/Color.h"
#include "ui/CommonButton.h"
#include "ui/PopupScene.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
}

class MessagePopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "MessagePopup";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    enum class ButtonType : int { None = 0, Close = 1, Ok = 2, Retry = 3, Yes = 4, No = 5, Cancel = 6 };

    struct ButtonParam {
        // Must be spelled out, because the other constructor suppresses the implicit one and
        // SceneParam default-constructs both of its buttons.
        ButtonParam() = default;
        // The flag comes before the text in the argument list, while the fields are declared the
        // other way round. The initialisers follow the declaration order, which is the order C++
        // runs them in; keep the two in step when adding a field.
        ButtonParam(ButtonType type, std::function<void()> onClicked, bool closeAfterClicked = true,
                    std::string customText = "")
            : buttonType(type), onClickedButton(std::move(onClicked)), buttonCustomText(std::move(customText)),
              closeAfterClickedButton(closeAfterClicked) {}
        ButtonType buttonType = ButtonType::None;
        // May be empty. Calling an empty std::function throws std::bad_function_call, so test it
        // before the call.
        std::function<void()> onClickedButton;
        std::string buttonCustomText;
        bool closeAfterClickedButton = true;
    };

    // Inherits enable_shared_from_this so that a member can hand out an owning pointer to the same
    // object. Create instances with std::make_shared: shared_from_this throws std::bad_weak_ptr on
    // one that no shared_ptr owns, such as a local variable.
    struct SceneParam : BaseSceneParam, std::enable_shared_from_this<SceneParam> {
        SceneParam() = default;
        // Leaves both buttons at ButtonType::None and plainText at false; set those afterwards,
        // before opening the dialog.
        SceneParam(std::string heading, std::string body, bool canClose = true, std::function<void()> closed = nullptr,
                   std::optional<Engine::Color> shield = std::nullopt)
            : title(std::move(heading)), message(std::move(body)), closeable(canClose), shieldColor(shield),
              onClose(std::move(closed)) {}

        std::string title;
        std::string message;
        ButtonParam button1;
        ButtonParam button2;
        bool closeable = true;
        // Being optional, it tells "no colour given" apart from a real colour, black included.
        std::optional<Engine::Color> shieldColor;
        std::function<void()> onClose;
        bool plainText = false;

        // Returns a SceneParam pointer, so calls chain:
        // param->SetButton1(...)->SetButton2(...)->Open(). Open returns nothing and so ends the
        // chain.
        std::shared_ptr<SceneParam> SetButton1(ButtonType type, std::function<void()> onClicked,
                                               bool closeAfterClicked = true, std::string customText = "");
        std::shared_ptr<SceneParam> SetButton2(ButtonType type, std::function<void()> onClicked,
                                               bool closeAfterClicked = true, std::string customText = "");
        void Open(bool isImportant = false, bool executePriority = true);
    };
    using SceneParamPtr = std::shared_ptr<SceneParam>;

    static bool IsNegative(ButtonType type);
    static std::string ToDisplayText(ButtonType type);

    // Takes one button only. For a second, call SetButton2 on the returned pointer before passing
    // it to Open.
    static SceneParamPtr SetParameter(std::string title, std::string message, ButtonType button1Type,
                                      std::function<void()> onClickedButton1, bool closeAfterClickedButton1 = true,
                                      std::string button1CustomText = "", bool closeable = true,
                                      std::function<void()> onClose = nullptr,
                                      std::optional<Engine::Color> shieldColor = std::nullopt);
    static void Open(const SceneParamPtr& param, bool isImportant = false, bool executePriority = true);

    // General openers.
    static void Open(std::string title, std::string message, std::function<void()> onClickOk = nullptr,
                     std::function<void()> onClickCancel = nullptr, bool isImportant = false, bool closeable = true,
                     bool executePriority = true);
    static void OpenOK(std::string title, std::string message, std::function<void()> onClickOk = nullptr,
                       bool isImportant = false, bool closeable = true, bool executePriority = true,
                       std::function<void()> onClose = nullptr);
    // The second argument picks the overload: OpenOK("a", "b") is title and message, while
    // OpenOK("a", callback) or OpenOK("a") treats its one string as the message.
    static void OpenOK(std::string message, std::function<void()> onClickOk = nullptr, bool isImportant = false,
                       bool closeable = true);
    // Here onClose directly follows onClickOk, whereas OpenOK takes it last. The two have the same
    // type, so swapped callbacks still compile.
    static void OpenOKRegisterClose(std::string title, std::string message, std::function<void()> onClickOk = nullptr,
                                    std::function<void()> onClose = nullptr, bool isImportant = false,
                                    bool closeable = true, bool executePriority = true);
    // Unlike the other general openers that have a default for it, closeable is false here unless
    // the caller says otherwise.
    static void OpenCancel(std::string title, std::string message, std::function<void()> onClickCancel = nullptr,
                           bool isImportant = false, bool closeable = false, std::string buttonText = "",
                           std::optional<Engine::Color> shieldColor = std::nullopt, bool executePriority = true);
    // The message comes first and the title much later, the reverse of OpenYesNo. cancelText also
    // comes before okText; all four are strings, so a mix-up compiles silently.
    static void OpenOKCancel(std::string message, std::function<void()> onClickOk = nullptr,
                             std::function<void()> onClickCancel = nullptr, bool isImportant = false,
                             bool closeable = true, std::string title = "", bool executePriority = true,
                             std::string cancelText = "", std::string okText = "");
    static void OpenYesNo(std::string title, std::string message, std::function<void()> onClickYes,
                          std::function<void()> onClickNo, bool isImportant = false, bool closeable = true,
                          bool executePriority = true);
    static void OpenGeneralAlertErrorPopup(std::string title, std::string message, bool canRetry, bool closeable,
                                           std::function<void()> onClickButton, std::function<void()> onClose);

    // Canned dialogs.
    static void OpenNameCardDeleteConfirm(std::function<void()> onClickYes, bool executePriority = true);
    static void OpenDownloadContentConfirm(double sizeToDownload, std::function<void()> onClickYes,
                                           std::function<void()> onClickNo);
    static void OpenApplicationQuit(std::optional<std::string> message = std::nullopt, bool closeable = false);
    static void OpenConfirmApplicationQuit();
    static void OpenConnectionConflicted(std::function<void()> onClickYes, std::function<void()> onClickNo);
    static void OpenForceUpdate();
    static void OpenCardLimitPopup(std::string title, std::string message, std::string okText,
                                   std::function<void()> onClickOk = nullptr, bool isImportant = false,
                                   bool closeable = true, bool executePriority = true);
    static void OpenCollectionLimitPopup();
    static void OpenOnlineApplyLimitPopup(std::string title, std::string message);
    static void OpenMyCardLimitPopup();

    // Static and without arguments, so it can be passed directly as a button's
    // std::function<void()>.
    static void OnQuitApp();

    void InitWithParameter(const SceneBase::SceneParamPtr& sceneParam) override;
    void Close() override;
    Engine::Color popupShieldColor() const override { return _popupShieldColor; }

    void OnClickButton1();
    void OnClickButton2();
    CommonButton* button1() const { return _button1.get(); }
    CommonButton* button2() const { return _button2.get(); }
    std::string titleText() const;
    std::string messageText() const;

    // Template settings.
    Engine::Handle<Engine::TextLabel> _title;
    Engine::Handle<Engine::TextLabel> _detail;
    Engine::Handle<Engine::Node> _buttonParentObject;
    std::array<Engine::Handle<CommonButton>, 2> _buttonPrefabs;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void ClearButtons();
    // The member pointer lets one routine build either button, given OnClickButton1 or
    // OnClickButton2 along with the matching parameter. The new button's handle is returned, so
    // storing it is left to the caller.
    Engine::Handle<CommonButton> SetupButton(const ButtonParam& param, void (MessagePopup::*onClick)());

    Engine::Handle<CommonButton> _button1;
    Engine::Handle<CommonButton> _button2;
    std::function<void()> _onClickedButton1;
    std::function<void()> _onClickedButton2;
    bool _closeAfterClickedButton1 = true;
    bool _closeAfterClickedButton2 = true;
    std::function<void()> _onClose;
    // Has a plain value rather than an optional, so popupShieldColor has a colour to return even
    // before InitWithParameter runs.
    Engine::Color _popupShieldColor = Engine::Color::black();
    bool _closing = false;
};
