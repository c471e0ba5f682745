#pragma once
// OpenCanvasThumbPreview: the front-and-back preview pair of a local canvas slot inside the slot
// confirmations.

#include <functional>
#include <string>

#include "core/BaseScript.h"
#include "engine/scene/Math.h"

namespace Engine {
class TextLabel;
}
namespace Quor {
class NameCardCanvasView;
}

class OpenCanvasThumbPreview : public BaseScript {
public:
    // A pair of card views of cardSize side by side on root, labelled.
    static OpenCanvasThumbPreview& BuildTemplate(Engine::Node& root, Engine::Vector2 cardSize);

    // Side A's thumbnail in the front view (onComplete: an image was shown), side B's in the back.
    void Setup(const std::string& fileName, std::function<void(bool)> onComplete);

    // Template settings.
    Engine::Handle<Quor::NameCardCanvasView> _cardFront, _cardBack;
    Engine::Handle<Engine::TextLabel> _cardFrontLbl, _cardBackLbl;

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
