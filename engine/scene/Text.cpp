#include "engine/scene/Text.h"

#include "engine/scene/RectTransform.h"

namespace Engine {

namespace {
TextMeasurer& Measurer() {
    static TextMeasurer measurer;
    return measurer;
}
} // namespace

void TextLabel::SetMeasurer(TextMeasurer measurer) { Measurer() = std::move(measurer); }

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
