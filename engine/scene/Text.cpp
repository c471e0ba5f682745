#include "engine/scene/Text.h"

#include "engine/scene/RectTransform.h"

namespace Engine {

namespace {
TextMeasurer& Measurer() {
    static TextMeasurer measurer;
    return measurer;
}
TextRebuilder& Rebuilder() {
    static TextRebuilder rebuilder;
    return rebuilder;
}
} // namespace

int AlignmentFlagsOf(TextAlignment a) {
    const int column = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    const int horizontal[] = {TextAlignmentFlag::Left, TextAlignmentFlag::Center, TextAlignmentFlag::Right};
    const int vertical[] = {TextAlignmentFlag::Top, TextAlignmentFlag::Middle, TextAlignmentFlag::Bottom};
    return horizontal[column] | vertical[row];
}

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

void TextLabel::SetMeasurer(TextMeasurer measurer) { Measurer() = std::move(measurer); }

void TextLabel::SetRebuilder(TextRebuilder rebuilder) { Rebuilder() = std::move(rebuilder); }

void TextLabel::ForceMeshUpdate() {
    if (!Rebuilder()) return;
    const TextMeshInfo info = Rebuilder()(*this);
    if (_autoSize) _fontSize = info.fontSize;
    _textBounds = info.bounds;
}

float TextLabel::preferredWidth() const {
    if (!Measurer()) return 0;
    return Measurer()(*this, 0).x;
}

float TextLabel::preferredHeight() const {
    if (!Measurer()) return 0;
    return Measurer()(*this, _wordWrapping ? rectTransform().rect().width : 0).y;
}

std::shared_ptr<Material> RichText::fontSharedMaterial() const {
    if (_material) return _material;
    return _font ? _font->material : nullptr;
}

std::shared_ptr<Material> RichText::fontMaterial() {
    if (!_ownsInstance) {
        auto shared = fontSharedMaterial();
        _material = shared ? shared->Instance() : std::make_shared<Material>("Default (Instance)");
        _ownsInstance = true;
    }
    return _material;
}

} // namespace Engine
