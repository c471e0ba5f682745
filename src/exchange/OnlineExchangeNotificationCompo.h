#pragma once
// OnlineExchangeNotificationCompo: the home page's banner of online-exchange news. For now a
// placeholder: a bar with the text, hidden until it is shown.

#include "core/BaseScript.h"

#include <string>

namespace Engine {
class TextLabel;
}

class OnlineExchangeNotificationCompo : public BaseScript {
public:
    // The banner on parent, hidden.
    static OnlineExchangeNotificationCompo& BuildTemplate(Engine::Node& parent);

    void ShowWithMessage(const std::string& text);
    std::string message() const;

    // Template settings.
    Engine::Handle<Engine::Node> _banner;
    Engine::Handle<Engine::TextLabel> _text;

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
