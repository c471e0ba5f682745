/*
 * Shows both sides of one locally saved canvas next to each other, each under its own label.
 * BuildTemplate lays out the views and empty labels and stores their handles; Setup later loads
 * the images and sets the label texts.
 */
#include "editor/OpenCanvasThumbPreview.h"

#include "card/canvas/NameCardCanvasView.h"
#include "core/TextDefines.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

void OpenCanvasThumbPreview::Setup(const std::string& fileName, std::function<void(bool)> onComplete) {
    using Path = Quor::CanvasManager::SavePathType;
    // Completion is reported for the front alone. With no front view the caller still gets an
    // answer, an immediate false; onComplete is moved from only in the other branch.
    if (auto* front = _cardFront.get())
        front->Setup(fileName, true, std::move(onComplete), Path::LocalCanvas, true);
    else if (onComplete)
        onComplete(false);
    if (auto* back = _cardBack.get()) back->Setup(fileName, false, nullptr, Path::LocalCanvas, true);
    if (auto* label = _cardFrontLbl.get()) label->text(TextDefines::Common::cardSideFront());
    if (auto* label = _cardBackLbl.get()) label->text(TextDefines::Common::cardSideBack());
}

void OpenCanvasThumbPreview::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_cardFront);
    v(_cardBack);
    v(_cardFrontLbl);
    v(_cardBackLbl);
}

OpenCanvasThumbPreview& OpenCanvasThumbPreview::BuildTemplate(Engine::Node& root, Engine::Vector2 cardSize) {
    auto& preview = root.AddComponent<OpenCanvasThumbPreview>();
    // The card centres lie 2 * step apart, which leaves a gap of 60: at width 400, step is 230 and
    // the facing edges are at -30 and 30.
    const float step = cardSize.x / 2 + 30;
    const std::pair<const char*, float> sides[] = {{"Front", -step}, {"Back", step}};
    for (const auto& [name, x] : sides) {
        Engine::UiBuilder side = Engine::UiBuilder(root).Child(name);
        side.Pos(x, 0).Size(cardSize.x, cardSize.y + 60);
        Engine::UiBuilder card = side.Child("Card");
        // Moving the card down 30 frees a 60-high strip above it for the label. With centred boxes
        // and a card height of 300, the card spans -180 to 120 and the label 125 to 175.
        card.Pos(0, -30).Size(cardSize.x, cardSize.y);
        auto& view = Quor::NameCardCanvasView::BuildTemplate(card.node(), cardSize);
        Engine::UiBuilder label = side.Child("Label");
        label.Pos(0, cardSize.y / 2).Size(cardSize.x, 50);
        auto& text = ScreenTemplates::Label(label.node(), "Text", "", 30, ScreenTemplates::Ink);
        if (x < 0) {
            preview._cardFront.Reset(&view);
            preview._cardFrontLbl.Reset(&text);
        } else {
            preview._cardBack.Reset(&view);
            preview._cardBackLbl.Reset(&text);
        }
    }
    return preview;
}
