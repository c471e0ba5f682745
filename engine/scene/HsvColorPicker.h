#pragma once
// HsvColorPicker: a colour chosen by hue, saturation, value and alpha. A square pad sets
// saturation (x) and value (y) for the current hue, a hue strip and an alpha strip (sliders
// 0..1) the rest. HsvColorPresets: a strip of a fixed number of swatches showing saved colours,
// with an add swatch; the saved list lives wherever the owner says (its storage).

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/HsvColor.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class RectTransform;
class RawImage;
class Image;
class Slider;
class Texture2D;
class UiBuilder;

class HsvColorPicker : public Component {
public:
    Color currentColor() const { return _color; }
    // Setting a colour equal to the current one does nothing; any other fires onValueChanged.
    void currentColor(Color c);
    // Shows the colour without firing onValueChanged.
    void AssignColor(Color c);
    Hsv hsv() const { return _hsv; }

    Event<Color> onValueChanged;

    // A user's press or drag on the saturation-value pad, at a screen point.
    void PointSaturationValue(Vector2 screen, const Camera* camera);

    // A w×h picker at the builder's node: pad on the left, hue and alpha strips to its right.
    static HsvColorPicker& Build(const UiBuilder& at, float w, float h);

    // Template settings.
    Handle<RectTransform> _svArea;
    Handle<RectTransform> _svHandle;
    Handle<RawImage> _svImage;
    Handle<Slider> _hueSlider;
    Handle<Slider> _alphaSlider;
    // The alpha strip's face: the colour from clear to opaque, over a checkerboard.
    Handle<RawImage> _alphaFace;

    void VisitReferences(ReferenceVisitor& v) override;

protected:
    void OnFirstFrame() override;

private:
    void SetHsv(Hsv hsv, float alpha, bool notify);
    void ShowState();
    void PaintPad();
    void PaintAlphaFace();

    Hsv _hsv{0, 0, 1};
    Color _color = Color::white();
    float _paintedHue = -1;
    std::shared_ptr<Texture2D> _padTexture;
    std::shared_ptr<Texture2D> _alphaTexture;
    Color _paintedAlphaColor{-1, -1, -1, -1};
    Subscription _hueWiring, _alphaWiring;
    bool _showing = false;
};

// The pad's pointer handler (on the pad's node).
class HsvSaturationValuePad : public Component,
                              public IPointerDownHandler,
                              public IDragHandler,
                              public IInitializePotentialDragHandler {
public:
    Handle<HsvColorPicker> _picker;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void VisitReferences(ReferenceVisitor& v) override;
};

class HsvColorPresets : public Component {
public:
    // Where the saved colours are kept: load gives the saved list, save writes a changed one.
    struct Storage {
        std::function<std::vector<Color>()> load;
        std::function<void(const std::vector<Color>&)> save;
    };
    // Reads the list now; an empty one shows defaultPresetColors and writes nothing.
    void SetStorage(Storage storage);

    const std::vector<Color>& colors() const { return _colors; }
    int swatchCount() const { return static_cast<int>(_swatches.size()); }
    // Appends the picker's current colour and saves; nothing while every swatch is in use.
    void Add();
    // The picker takes saved colour i (its change event fires when it differs).
    void Select(int index);
    // Removes saved colour i and saves; an index outside the list changes nothing.
    void Delete(int index);
    bool addShown() const;

    // Template settings: the picker, the swatch images in strip order, the add swatch's image
    // and the colours shown while nothing is saved. The owner wires the swatches' taps to Select
    // and Add (its buttons may also have long presses of their own).
    Handle<HsvColorPicker> _picker;
    std::vector<Handle<Image>> _swatches;
    Handle<Image> _addSwatch;
    std::vector<Color> defaultPresetColors;

    void VisitReferences(ReferenceVisitor& v) override;

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    void Refresh();

    Storage _storage;
    std::vector<Color> _colors;
};

} // namespace Engine
