#pragma once
// OnlineExchangeNotificationCompo: the home page's banner of online-exchange news, with its keyed
// animation ("default" hidden, "show", "hide").

#include "core/BaseScript.h"

#include <string>

namespace Engine {
class TextLabel;
}
namespace Quor {
class ObjectAnimation;
}

class OnlineExchangeNotificationCompo : public BaseScript {
public:
    static constexpr const char* DefaultKey = "default";
    static constexpr const char* ShowKey = "show";
    static constexpr const char* HideKey = "hide";

    // The banner on parent, hidden.
    static OnlineExchangeNotificationCompo& BuildTemplate(Engine::Node& parent);

    void ShowWithMessage(const std::string& text);
    void Hide();
    // The text while the banner shows, else empty.
    std::string message() const;

    // Template settings.
    Engine::Handle<Engine::Node> _banner;
    Engine::Handle<Engine::TextLabel> _message;
    Engine::Handle<Quor::ObjectAnimation> _objAnim;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnFirstFrame() override;

private:
    bool _shown = false;
};
