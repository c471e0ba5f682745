/*
 * Converts between the two forms of alignment, passes layout and measuring on to installed hooks,
 * and resolves which material a rich label uses. The hooks are looked up on each call, so a label
 * keeps working when they are installed or replaced later.
 */
#include "engine/scene/Text.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneHooks.h"

namespace Engine {

int AlignmentFlagsOf(TextAlignment a) {
    // The enum lists the grid row by row: BottomLeft is 6, so column 0 and row 2, giving Left |
    // Bottom = 1025.
    const int column = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    const int horizontal[] = {TextAlignmentFlag::Left, TextAlignmentFlag::Center, TextAlignmentFlag::Right};
    const int vertical[] = {TextAlignmentFlag::Top, TextAlignmentFlag::Middle, TextAlignmentFlag::Bottom};
    return horizontal[column] | vertical[row];
}

// Flags without a place in the grid collapse, so a round trip can lose them: Justified | Capline
// (8200) becomes TextAlignment::Left, whose flags are Left | Middle (513).
TextAlignment AlignmentOf(int flags) {
    const int h = flags & 0xFF, v = flags & 0xFF00;
    const int column = (h & (TextAlignmentFlag::Center | TextAlignmentFlag::CenterGeometry)) ? 1
                       : (h & TextAlignmentFlag::Right)                                      ? 2
                                                                                             : 0;
    const int row = (v & (TextAlignmentFlag::Middle | TextAlignmentFlag::MiddleGeometry | TextAlignmentFlag::Baseline |
                          TextAlignmentFlag::Capline))
                        ? 1
                    : (v & TextAlignmentFlag::Bottom) ? 2
                                                      : 0;
    return static_cast<TextAlignment>(row * 3 + column);
}

void TextLabel::ForceMeshUpdate() {
    const TextRebuilder& rebuild = SceneHooks::Installed().rebuildText;
    if (!rebuild) return;
    const TextMeshInfo info = rebuild(*this);
    // Without auto-size the assigned size stands, whatever the rebuilder reports.
    if (_autoSize) _fontSize = info.fontSize;
    _textBounds = info.bounds;
}

float TextLabel::preferredWidth() const {
    const TextMeasurer& measure = SceneHooks::Installed().measureText;
    if (!measure) return 0;
    return measure(*this, 0).x;
}

float TextLabel::preferredHeight() const {
    const TextMeasurer& measure = SceneHooks::Installed().measureText;
    if (!measure) return 0;
    // A maximum of 0 means no width limit. With wrapping on, the answer depends on the rect's
    // present width, so set that width before asking.
    return measure(*this, _wordWrapping ? rectTransform().rect().width : 0).y;
}

std::shared_ptr<Material> RichText::fontSharedMaterial() const {
    if (_material) return _material;
    return _font ? _font->material : nullptr;
}

std::shared_ptr<Material> RichText::fontMaterial() {
    // The first call detaches the label from the shared material. From then on
    // fontSharedMaterial() also returns this copy, until another shared material is set.
    if (!_ownsInstance) {
        auto shared = fontSharedMaterial();
        // With neither a set material nor a font material a fresh one is made, so the property
        // shortcuts can dereference the result.
        _material = shared ? shared->Instance() : std::make_shared<Material>("Default (Instance)");
        _ownsInstance = true;
    }
    return _material;
}

} // namespace Engine
