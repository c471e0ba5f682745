#pragma once
// ScreenInfo: the editor's short message (a toast): a text and its keyed animation, "showmsg" to
// show it for a while and "hidemsg" to hide it.

#include "core/BaseScript.h"

#include <string>

namespace Engine {
class TextLabel;
}
namespace Quor {
class ObjectAnimation;
}

class ScreenInfo : public BaseScript {
public:
    // Template settings.
    Engine::Handle<Engine::TextLabel> _text;
    Engine::Handle<Quor::ObjectAnimation> _animation;

    void Show(const std::string& msg);
    void Hide();
    // The text shown last and how many times a message was shown.
    std::string text() const;
    int shownCount() const { return _shownCount; }

    // A toast on parent: centred at (x, y), its text, its animation.
    static ScreenInfo& BuildTemplate(Engine::Node& parent, const std::string& name, float x, float y);

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    int _shownCount = 0;
};
