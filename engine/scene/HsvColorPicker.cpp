/*
 * Keeps a colour in both HSV and RGB form and links it to a pad, two sliders and a list of saved
 * swatches. Pad and slider input passes through the HSV state and alpha, from which the colour is
 * rebuilt; the widgets are then moved and repainted, and listeners are told last. A colour set
 * from code is converted to HSV for display but stored exactly as given. Build creates the nodes
 * and links the handles, while the sliders are subscribed to only on the first frame. The swatch
 * list reads and writes through its owner's storage callbacks.
 */
#include "engine/scene/HsvColorPicker.h"

#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RectTransformUtility.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/Slider.h"
#include "engine/scene/Texture.h"
#include "engine/scene/UiBuilder.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr int PadTextureSize = 32;
}

// ---- picker

void HsvColorPicker::currentColor(Color c) {
    if (c == _color) return;
    // Not notified from here, since SetHsv leaves the converted colour in _color and listeners
    // must get the exact one.
    SetHsv(RgbToHsv(c), c.a, false);
    _color = c; // exactly what was set, not its round trip through HSV
    onValueChanged(_color);
}

void HsvColorPicker::AssignColor(Color c) {
    SetHsv(RgbToHsv(c), c.a, false);
    _color = c;
}

void HsvColorPicker::SetHsv(Hsv hsv, float alpha, bool notify) {
    // A grey has no hue of its own: keep the strip where the user left it.
    if (hsv.s <= 0 || hsv.v <= 0) hsv.h = _hsv.h;
    _hsv = hsv;
    _color = HsvToRgb(_hsv, Clamp01(alpha));
    ShowState();
    if (notify) onValueChanged(_color);
}

void HsvColorPicker::PointSaturationValue(Vector2 screen, const Camera* camera) {
    RectTransform* area = _svArea.get();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screen, camera, local)) return;
    const Rect r = area->rect();
    if (r.width <= 0 || r.height <= 0) return;
    // Clamping lets a drag that leaves the pad hold its edge. A point 50 units into a 200-wide pad
    // gives saturation 0.25.
    const Hsv next{_hsv.h, Clamp01((local.x - r.xMin()) / r.width), Clamp01((local.y - r.yMin()) / r.height)};
    // Compares HSV, not RGB: at value 0 every saturation is black, yet the handle must still
    // follow the pointer.
    if (next == _hsv) return;
    _hsv = next;
    _color = HsvToRgb(_hsv, _color.a);
    ShowState();
    onValueChanged(_color);
}

void HsvColorPicker::ShowState() {
    _showing = true; // the strips' own change events are ours while we move them
    if (auto* s = _hueSlider.get()) s->SetValueWithoutNotify(_hsv.h);
    if (auto* s = _alphaSlider.get()) s->SetValueWithoutNotify(_color.a);
    if (auto* handle = _svHandle.get())
        if (auto* area = _svArea.get()) {
            const Rect r = area->rect();
            // With both anchors in the bottom left corner, anchoredPosition counts from there:
            // saturation 0.5 on a 300-wide pad puts the handle at x = 150.
            handle->anchorMin({0, 0});
            handle->anchorMax({0, 0});
            handle->anchoredPosition({_hsv.s * r.width, _hsv.v * r.height});
        }
    _showing = false;
    PaintPad();
    PaintAlphaFace();
}

void HsvColorPicker::PaintAlphaFace() {
    RawImage* face = _alphaFace.get();
    const Color opaque{_color.r, _color.g, _color.b, 1};
    // The alpha is forced to 1 before comparing, so dragging the alpha strip alone repaints
    // nothing.
    if (!face || _paintedAlphaColor == opaque) return;
    if (!_alphaTexture) _alphaTexture = std::make_shared<Texture2D>(1, 2);
    // Both texels share their RGB, so blending from the clear bottom to the opaque top changes
    // only the alpha.
    _alphaTexture->SetPixel(0, 0, {opaque.r, opaque.g, opaque.b, 0});
    _alphaTexture->SetPixel(0, 1, opaque);
    _alphaTexture->Apply();
    face->texture(_alphaTexture);
    _paintedAlphaColor = opaque;
}

void HsvColorPicker::PaintPad() {
    RawImage* image = _svImage.get();
    // The pad's pixels depend on the hue alone, so saturation and value changes skip the repaint.
    // _paintedHue starts at -1, outside the hue range, to let the first paint through.
    if (!image || _paintedHue == _hsv.h) return;
    if (!_padTexture) {
        _padTexture = std::make_shared<Texture2D>(PadTextureSize, PadTextureSize);
        _padTexture->filterMode(FilterMode::Bilinear);
    }
    // Dividing by 31 rather than 32 makes the outer texels reach exactly 0 and 1; being a float,
    // it also avoids integer division.
    constexpr float last = PadTextureSize - 1;
    for (int y = 0; y < PadTextureSize; ++y)
        for (int x = 0; x < PadTextureSize; ++x) _padTexture->SetPixel(x, y, HsvToRgb({_hsv.h, x / last, y / last}));
    _padTexture->Apply();
    image->texture(_padTexture);
    _paintedHue = _hsv.h;
}

void HsvColorPicker::OnFirstFrame() {
    if (auto* s = _hueSlider.get())
        _hueWiring = s->onValueChanged.Subscribe([this](float h) {
            if (_showing || h == _hsv.h) return;
            SetHsv({h, _hsv.s, _hsv.v}, _color.a, true);
        });
    if (auto* s = _alphaSlider.get())
        _alphaWiring = s->onValueChanged.Subscribe([this](float a) {
            if (_showing || a == _color.a) return;
            SetHsv(_hsv, a, true);
        });
    // Build only links the handles, so this is what first places the handle and paints the
    // textures if no colour was set earlier.
    ShowState();
}

// A handle added to the class needs a line here too, or the visitor will not reach it.
void HsvColorPicker::VisitReferences(ReferenceVisitor& v) {
    Component::VisitReferences(v);
    v(_svArea);
    v(_svHandle);
    v(_svImage);
    v(_hueSlider);
    v(_alphaSlider);
    v(_alphaFace);
}

namespace {

Slider& Strip(const UiBuilder& parent, const char* name, float x, float w, float h, std::shared_ptr<Texture2D> face) {
    UiBuilder strip = parent.Child(name);
    strip.Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(x, 0).Size(w, h);
    strip.Add<RawImage>().texture(std::move(face));
    UiBuilder area = strip.Child("HandleArea");
    area.Stretch();
    UiBuilder handle = area.Child("Handle");
    // The mark is 16 units wider than the strip, so it shows beyond the face whatever colour lies
    // under it.
    handle.Size(w + 16, 12);
    auto& mark = handle.Add<Image>();
    mark.color({0.1f, 0.1f, 0.1f, 0.9f});
    mark.raycastTarget(false);
    auto& slider = strip.Add<Slider>();
    slider.direction(SliderDirection::BottomToTop);
    slider.transition(SelectionTransition::None);
    slider.handleRect(&handle.rect());
    return slider;
}

} // namespace

HsvColorPicker& HsvColorPicker::Build(const UiBuilder& at, float w, float h) {
    const float strip = 70, gap = 30;
    // For w = 500 the pad is 300 wide, the hue strip starts at 330 and the alpha strip at 430,
    // ending at 500. Below w = 210 the pad stays 10 wide and the strips run past w.
    const float pad = std::max(10.0f, w - 2 * (strip + gap));
    UiBuilder padNode = at.Child("SaturationValue");
    padNode.Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(0, 0).Size(pad, h);
    auto& padImage = padNode.Add<RawImage>();
    UiBuilder handle = padNode.Child("Handle");
    handle.Size(28, 28);
    auto& ring = handle.Add<Image>();
    ring.color({1, 1, 1, 0.9f});
    // The ring takes no raycasts, so a press on it reaches the pad image beneath, whose node has
    // the pointer handler.
    ring.raycastTarget(false);

    auto hue = std::make_shared<Texture2D>(1, 64);
    // Row 63 has hue 1, which wraps to red, so the strip starts and ends in the same colour.
    for (int y = 0; y < 64; ++y) hue->SetPixel(0, y, HsvToRgb({y / 63.0f, 1, 1}));
    hue->Apply();
    // A white strip on a white panel would not show: the strip's ground is a checkerboard.
    constexpr int CheckerRows = 16;
    auto checker = std::make_shared<Texture2D>(2, CheckerRows);
    // Point filtering keeps the checks hard-edged when the tiny texture is stretched over the
    // strip.
    checker->filterMode(FilterMode::Point);
    for (int y = 0; y < CheckerRows; ++y)
        for (int x = 0; x < 2; ++x)
            checker->SetPixel(x, y, (x + y) % 2 ? Color{0.62f, 0.62f, 0.64f, 1} : Color{0.9f, 0.9f, 0.92f, 1});
    checker->Apply();

    auto& picker = at.Add<HsvColorPicker>();
    picker._svArea.Reset(&padNode.rect());
    picker._svHandle.Reset(&handle.rect());
    picker._svImage.Reset(&padImage);
    picker._hueSlider.Reset(&Strip(at, "Hue", pad + gap, strip, h, hue));
    Slider& alpha = Strip(at, "Alpha", pad + 2 * gap + strip, strip, h, checker);
    picker._alphaSlider.Reset(&alpha);
    UiBuilder face = UiBuilder(alpha.node()).Child("Face");
    face.Stretch();
    // The handle area was created first; moving the face ahead of it draws the face over the
    // checkerboard but under the handle.
    face.node().SetAsFirstSibling();
    auto& faceImage = face.Add<RawImage>();
    faceImage.raycastTarget(false);
    picker._alphaFace.Reset(&faceImage);
    padNode.Add<HsvSaturationValuePad>()._picker.Reset(&picker);
    return picker;
}

// ---- pad

void HsvSaturationValuePad::OnPointerDown(PointerEventData& e) {
    if (auto* p = _picker.get()) p->PointSaturationValue(e.position, e.pressEventCamera());
}

void HsvSaturationValuePad::OnDrag(PointerEventData& e) {
    if (auto* p = _picker.get()) p->PointSaturationValue(e.position, e.pressEventCamera());
}

void HsvSaturationValuePad::VisitReferences(ReferenceVisitor& v) {
    Component::VisitReferences(v);
    v(_picker);
}

// ---- presets

void HsvColorPresets::SetStorage(Storage storage) {
    _storage = std::move(storage);
    _colors = _storage.load ? _storage.load() : std::vector<Color>{};
    // The defaults become the working list, so the first Add or Delete saves them along with its
    // change. They must be filled in before this call to be used.
    if (_colors.empty()) _colors = defaultPresetColors;
    Refresh();
}

bool HsvColorPresets::addShown() const { return static_cast<int>(_colors.size()) < swatchCount(); }

void HsvColorPresets::Add() {
    auto* picker = _picker.get();
    if (!picker || !addShown()) return;
    _colors.push_back(picker->currentColor());
    if (_storage.save) _storage.save(_colors);
    Refresh();
}

void HsvColorPresets::Select(int index) {
    auto* picker = _picker.get();
    // A loaded list may be longer than the strip; colours past the last swatch stay in it but
    // cannot be selected.
    if (!picker || index < 0 || index >= static_cast<int>(_colors.size()) || index >= swatchCount()) return;
    picker->currentColor(_colors[static_cast<std::size_t>(index)]);
}

void HsvColorPresets::Delete(int index) {
    if (index < 0 || index >= static_cast<int>(_colors.size())) return;
    // Later colours move down by one, so an index kept from before the call now means the next
    // colour.
    _colors.erase(_colors.begin() + index);
    if (_storage.save) _storage.save(_colors);
    Refresh();
}

void HsvColorPresets::Refresh() {
    for (std::size_t i = 0; i < _swatches.size(); ++i)
        if (auto* swatch = _swatches[i].get()) {
            const bool shown = i < _colors.size();
            swatch->node().SetActive(shown);
            if (shown) swatch->color(_colors[i]);
        }
    if (auto* add = _addSwatch.get()) add->node().SetActive(addShown());
}

void HsvColorPresets::OnFirstFrame() { Refresh(); }

// Polling the picker also catches AssignColor, which changes the colour without firing an event.
void HsvColorPresets::OnLateUpdate() {
    // The add swatch always shows what adding would save.
    if (auto* add = _addSwatch.get())
        if (auto* picker = _picker.get())
            if (add->color() != picker->currentColor()) add->color(picker->currentColor());
}

void HsvColorPresets::VisitReferences(ReferenceVisitor& v) {
    Component::VisitReferences(v);
    v(_picker);
    for (auto& s : _swatches) v(s);
    v(_addSwatch);
}

} // namespace Engine
