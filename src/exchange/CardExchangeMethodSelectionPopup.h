#pragma once
// CardExchangeMethodSelectionPopup: the choice between face-to-face and online exchange. For now a placeholder that
// shows its name and parameter.

#include "ui/PlaceholderScene.h"

#include <string>
#include <string_view>

class CardExchangeMethodSelectionPopup : public PlaceholderPopup {
public:
    static constexpr std::string_view ClassName = "CardExchangeMethodSelectionPopup";
    static void BuildTemplate(Engine::Node& root) { Build<CardExchangeMethodSelectionPopup>(root); }

    // Not important, with priority, no parameter.
    static void Open();
};
