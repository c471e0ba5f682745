/*
 * Shows guide lines as two thin images, one vertical and one horizontal, under a common node.
 * BuildTemplate creates that node inactive, and OnCreate sets the sorting and notes the default
 * sprite. The two positioning View calls place and activate the node, then pass to View(LineMode),
 * which picks sprites and visible lines; Hide switches the whole node off.
 */
#include "card/canvas/SnapLine.h"

#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UiBuilder.h"

namespace Quor {

namespace {
constexpr int LineSortingOrder = 5;
constexpr float LineLength = 4000;
constexpr float LineWidth = 3;

// Both helpers accept null, so a guide with only one of its lines assigned still works.
void SetLineSprite(Engine::Image* image, const std::shared_ptr<Engine::Sprite>& sprite) {
    if (image) image->sprite(sprite);
}
void ShowLine(Engine::Image* image, bool show) {
    if (image) image->node().SetActive(show);
}
} // namespace

SnapLine& SnapLine::BuildTemplate(Engine::Node& root) {
    Engine::Scene::CreationBatch batch(root.scene());
    Engine::UiBuilder line(root);
    line.Size(0, 0);
    root.decoration(true);
    auto makeLine = [&](const char* name, float w, float h) -> Engine::Image& {
        Engine::UiBuilder image = line.Child(name).Size(w, h);
        auto& graphic = image.Add<Engine::Image>();
        // The lines lie over other content and must not catch pointer input meant for it.
        graphic.raycastTarget(false);
        graphic.color({0.2f, 0.6f, 1.0f, 1.0f});
        image.Add<Engine::Canvas>();
        return graphic;
    };
    auto& snap = line.Add<SnapLine>();
    snap._virticalLine = &makeLine("Vertical", LineWidth, LineLength);
    snap._horizontalLine = &makeLine("Horizontal", LineLength, LineWidth);
    root.SetActive(false);
    return snap;
}

void SnapLine::OnCreate() {
    BaseScript::OnCreate();
    for (Engine::Image* line : {_virticalLine.get(), _horizontalLine.get()}) {
        if (!line) continue;
        auto& canvas = line->node().GetOrAddComponent<Engine::Canvas>();
        // The sorting order takes effect only with the override on, which lets the lines sort
        // apart from the canvas above them.
        canvas.overrideSorting(true);
        canvas.sortingOrder(LineSortingOrder);
    }
    // Has to be read before the first View, which may replace the sprite. The horizontal line's
    // sprite serves as the default for both lines.
    if (auto* horizontal = _horizontalLine.get()) _defaultSprite = horizontal->sprite();
}

// Treats the anchor as an index into a 3 x 3 grid, row by row from the top left. Index 5 is column
// 2, row 1: the middle of the right edge, at x = 200 in a parent 400 wide. Without a parent the
// size counts as zero.
void SnapLine::View(Anchor pos, LineMode mode, bool isCenter) {
    // Set before View(mode) at the end, which chooses the sprite by it.
    _isCenter = isCenter;
    Engine::RectTransform& self = rectTransform();
    const Engine::Node* parent = node().parent();
    const Engine::Rect parentRect = parent ? parent->rectTransform().rect() : Engine::Rect{};
    const float w = parentRect.width, h = parentRect.height;
    const int index = static_cast<int>(pos);
    const int column = index % 3, row = index / 3;
    const Engine::Vector2 pivot = self.pivot();

    float x = column == 0 ? -w / 2 : column == 1 ? 0 : w / 2;
    if (column == 2 && pivot.x > 0.5f && parent) x += parent->rectTransform().localPosition().x + 0.5f - pivot.x;
    float y = row == 0 ? h / 2 : row == 2 ? -h / 2 : 0;
    if (row == 1 && pivot.y > 0.5f) y = self.localPosition().y + 0.5f - pivot.y;

    self.localPosition({x, y, 0});
    node().SetActive(true);
    View(mode);
}

void SnapLine::View(Engine::Vector2 position, LineMode mode) {
    // A free position is not a centre snap, so a flag left from an earlier anchor call must not
    // pick the centre sprite.
    _isCenter = false;
    node().SetActive(true);
    rectTransform().localPosition({position.x, position.y, 0});
    View(mode);
}

// Does not activate the node itself; the other two overloads do that first. Cross shows both lines
// with the rotate or centre sprite and ignores _isCenter. Otherwise exactly one line is shown, the
// vertical one for Vertical and else the horizontal one.
void SnapLine::View(LineMode mode) {
    _lineMode = mode;
    Engine::Image* vertical = _virticalLine.get();
    Engine::Image* horizontal = _horizontalLine.get();
    if (mode == LineMode::Cross) {
        ShowLine(vertical, true);
        ShowLine(horizontal, true);
        const auto& sprite = _isRotateMode ? _rotateSprite : _centerSprite;
        SetLineSprite(vertical, sprite);
        SetLineSprite(horizontal, sprite);
        return;
    }
    const auto& sprite = _isCenter ? _centerSprite : _defaultSprite;
    SetLineSprite(vertical, sprite);
    SetLineSprite(horizontal, sprite);
    ShowLine(vertical, mode == LineMode::Vertical);
    ShowLine(horizontal, mode != LineMode::Vertical);
}

// The lines keep their own active flags, which the next View sets afresh.
void SnapLine::Hide() {
    _lineMode = LineMode::None;
    node().SetActive(false);
}

bool SnapLine::isEnable() const { return node().activeSelf(); }

void SnapLine::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_virticalLine);
    v(_horizontalLine);
}

} // namespace Quor
