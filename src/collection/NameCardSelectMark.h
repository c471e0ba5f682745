#pragma once
// NameCardSelectMark: the check mark of card thumbnails: the "off" image and the "on" group
// cross-fade in 0.1 s when the mark is switched.

#include "core/BaseScript.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"

namespace Quor {

class NameCardSelectMark : public BaseScript {
public:
    static constexpr double FadeTime = 0.1;

    // Template settings.
    Engine::Handle<Engine::Image> _off;
    Engine::Handle<Engine::CanvasGroup> _on;

    bool isOn() const { return _isOn; }
    void isOn(bool on);

    // A mark on root: a grey ring (off) and a pink check (on), of that size.
    static NameCardSelectMark& BuildTemplate(Engine::Node& root, float size);

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    bool _isOn = false;
};

} // namespace Quor
