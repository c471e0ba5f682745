#pragma once
// CardExchangeMethodSelectionPopup: the choice between face-to-face exchange (the nearby hub,
// with the QR page behind it) and online exchange.

#include "ui/PopupScene.h"

#include <string_view>

class CommonButton;

class CardExchangeMethodSelectionPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "CardExchangeMethodSelectionPopup";
    static void BuildTemplate(Engine::Node& root);

    // Not important, with priority, no parameter.
    static void Open();

    // Template settings.
    Engine::Handle<CommonButton> _qrBtn;
    Engine::Handle<CommonButton> _onlineBtn;

    void Init() override;
    void OnClickQrButton();
    void OnClickOnlineButton();

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
