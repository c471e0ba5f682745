/*
 * Gives a canvas object its background plate and moves the plate's look between the live
 * components, the editor's normalised values and the saved record. OnCreate builds one helper for
 * shadow and outline and one for the gradient, and the accessors forward to them. With no plate
 * the helpers stay null, getters return defaults and setters do nothing. Saving reads through the
 * getters and then lets the base add its entries; loading runs the base first and then applies
 * each value through the setters.
 */
#include "card/canvas/RoundCornerBgObjectBase.h"

#include "card/canvas/NormalizedRange.h"
#include "ui/QuorTileSprite.h"

#include <algorithm>

namespace Quor {

using Helper::NameCardObject::GradientStyleHelper;
using Helper::NameCardObject::NormalizedRange;
using Helper::NameCardObject::ShadowStyleHelper;
using Key = RoundCornerBgObjectBase::RoundCornerBgObjectBaseKey;
using Data = Model::Data::NameCardObjectSerializeData::Data;

namespace {
// White with alpha 0: a record without a background colour gets a plate whose fill does not show.
const Engine::Color DefaultBgColor{1, 1, 1, 0};
const Engine::Color DefaultShadowColor{0, 0, 0, 0.5f};
const Engine::Color Clear{0, 0, 0, 0};
} // namespace

// The plate has to be assigned before this runs, because the helpers are made only here. The base
// comes first, as the helpers keep a reference to this object and measure its rectangle.
void RoundCornerBgObjectBase::OnCreate() {
    ObjectBase::OnCreate();
    ImageWithRoundedCorners* plate = _bg.get();
    if (!plate) return;
    plate->OwnMaterial();
    _bgShadowHelper =
        std::make_unique<ShadowStyleHelper>(plate->node().GetOrAddComponent<Engine::GraphicShadow>(), *this);
    Engine::Node& plateNode = plate->node();
    auto* gradient = plateNode.GetComponent<Engine::GraphicGradient>();
    // Only a gradient component added here is switched off; one that is already on the plate keeps
    // its state.
    if (!gradient) {
        gradient = &plateNode.AddComponent<Engine::GraphicGradient>();
        gradient->enabled(false); // off until a record or the editor gives colours
    }
    _bgGradient = std::make_unique<GradientStyleHelper>(*gradient, *this);
}

// Upper end of the corner radius range, measured at each call and so dependent on the current
// size.
float RoundCornerBgObjectBase::ShorterSide() const {
    const Engine::Rect r = rectTransform().rect();
    return std::min(r.width, r.height);
}

// The plate stores a radius in units, and the normalised value is worked out against the current
// size. With a shorter side of 100, 0.5 sets 0.1 + 0.5 * 99.9 = 50.05. If the side then grows to
// 200, the radius stays and the getter returns about 0.25.
float RoundCornerBgObjectBase::cornerSize() const {
    const ImageWithRoundedCorners* plate = _bg.get();
    return plate ? NormalizedRange::InverseLerp(MinCornerRadius, ShorterSide(), plate->GetRadius()) : 0;
}

void RoundCornerBgObjectBase::cornerSize(float value) {
    if (ImageWithRoundedCorners* plate = _bg.get())
        plate->SetRadius(NormalizedRange::Lerp(MinCornerRadius, ShorterSide(), value));
}

std::string RoundCornerBgObjectBase::tileSpriteKey() const {
    const ImageWithRoundedCorners* plate = _bg.get();
    // The conditional yields a temporary in either case, and binding it to a const reference keeps
    // it alive until the function ends.
    const auto& sprite = plate ? plate->facesprite() : nullptr;
    // Without a plate, a sprite, a sprite name or a registered tile of that name the key is "",
    // which the setter understands as no tile.
    if (!sprite || sprite->name.empty()) return "";
    // A sprite is named after its tile key.
    return QuorTileSprite::instance().Contains(sprite->name) ? sprite->name : "";
}

void RoundCornerBgObjectBase::tileSpriteKey(const std::string& key) {
    ImageWithRoundedCorners* plate = _bg.get();
    if (!plate) return;
    // An empty key takes the tile off without asking the registry.
    plate->facesprite(key.empty() ? nullptr : QuorTileSprite::instance().GetTileBySpriteName(key).second);
}

Engine::Color RoundCornerBgObjectBase::bgColor() const {
    const ImageWithRoundedCorners* plate = _bg.get();
    return plate ? plate->color() : DefaultBgColor;
}

void RoundCornerBgObjectBase::bgColor(Engine::Color c) {
    if (ImageWithRoundedCorners* plate = _bg.get()) plate->color(c);
}

Engine::Color RoundCornerBgObjectBase::shadowColor() const {
    return _bgShadowHelper ? _bgShadowHelper->shadowColor() : DefaultShadowColor;
}
void RoundCornerBgObjectBase::shadowColor(Engine::Color c) {
    if (_bgShadowHelper) _bgShadowHelper->shadowColor(c);
}
Engine::Vector2 RoundCornerBgObjectBase::shadowPosition() const {
    // (0.5, 0.5) is the centre of the offset range and means no shadow, the same neutral value
    // that loading uses for missing entries.
    return _bgShadowHelper ? _bgShadowHelper->shadowPosition() : Engine::Vector2{0.5f, 0.5f};
}
void RoundCornerBgObjectBase::shadowPosition(Engine::Vector2 value) {
    if (_bgShadowHelper) _bgShadowHelper->shadowPosition(value);
}
float RoundCornerBgObjectBase::outline() const { return _bgShadowHelper ? _bgShadowHelper->outline() : 0; }
void RoundCornerBgObjectBase::outline(float value) {
    if (_bgShadowHelper) _bgShadowHelper->outline(value);
}
GradientStyleHelper::Colors RoundCornerBgObjectBase::bgGradient() const {
    return _bgGradient ? _bgGradient->gradient() : GradientStyleHelper::Colors{};
}
void RoundCornerBgObjectBase::bgGradient(const GradientStyleHelper::Colors& colors) {
    if (_bgGradient) _bgGradient->gradient(colors);
}
Engine::Vector2 RoundCornerBgObjectBase::bgGradientOffset() const {
    return _bgGradient ? _bgGradient->offset() : Engine::Vector2{0.5f, 0.5f};
}
void RoundCornerBgObjectBase::bgGradientOffset(Engine::Vector2 value) {
    if (_bgGradient) _bgGradient->offset(value);
}
float RoundCornerBgObjectBase::bgGradientRotation() const { return _bgGradient ? _bgGradient->rotation() : 0.5f; }
void RoundCornerBgObjectBase::bgGradientRotation(float value) {
    if (_bgGradient) _bgGradient->rotation(value);
}

// Appends this class's entries and then hands the same list to the base, which builds the record.
// Shadow offset and outline each read as neutral while the other is in use, so at most one of them
// is written with an effect.
std::shared_ptr<ObjectBase::SerializeData> RoundCornerBgObjectBase::GenerateSerializeData(DataList& list) {
    const ImageWithRoundedCorners* plate = _bg.get();
    const Engine::Vector2 shadow = shadowPosition();
    const auto gradient = bgGradient();
    const Engine::Vector2 offset = bgGradientOffset();
    // The radius is saved in units, not through cornerSize(), so loading it does not depend on the
    // rectangle's size. The shadow, outline and gradient numbers are saved in their normalised
    // form.
    list.push_back(Data::Create(Key::bg_corner_radius, plate ? plate->GetRadius() : MinCornerRadius));
    list.push_back(Data::Create(Key::bg_color, bgColor()));
    list.push_back(Data::Create(Key::bg_tile_key, tileSpriteKey()));
    list.push_back(Data::Create(Key::bg_shadow_color, shadowColor()));
    list.push_back(Data::Create(Key::bg_shadow_x, shadow.x));
    list.push_back(Data::Create(Key::bg_shadow_y, shadow.y));
    list.push_back(Data::Create(Key::bg_outline, outline()));
    list.push_back(Data::Create(Key::bg_gradient_c1, gradient[0]));
    list.push_back(Data::Create(Key::bg_gradient_c2, gradient[1]));
    list.push_back(Data::Create(Key::bg_gradient_c3, gradient[2]));
    list.push_back(Data::Create(Key::bg_gradient_c4, gradient[3]));
    list.push_back(Data::Create(Key::bg_gradient_offset_x, offset.x));
    list.push_back(Data::Create(Key::bg_gradient_offset_y, offset.y));
    list.push_back(Data::Create(Key::bg_gradient_rotation, bgGradientRotation()));
    return ObjectBase::GenerateSerializeData(list);
}

// Each missing entry falls back to a neutral default, so an older look on the same object is
// replaced and not mixed with the new one. Without a record only the base part runs.
void RoundCornerBgObjectBase::Generate(std::shared_ptr<SerializeData> record, Engine::Node* parent) {
    // Must stay ahead of the setters below: shadow and outline distances are computed from the
    // object's rectangle and base rotation at the moment they are set.
    ObjectBase::Generate(record, parent);
    if (!record) return;
    const SerializeData& r = *record;
    if (ImageWithRoundedCorners* plate = _bg.get())
        plate->SetRadius(r.GetFloatValue(Key::bg_corner_radius, MinCornerRadius));
    bgColor(r.GetColorValue(Key::bg_color, DefaultBgColor));
    tileSpriteKey(r.GetStringValue(Key::bg_tile_key, ""));
    shadowColor(r.GetColorValue(Key::bg_shadow_color, DefaultShadowColor));
    shadowPosition({r.GetFloatValue(Key::bg_shadow_x, 0.5f), r.GetFloatValue(Key::bg_shadow_y, 0.5f)});
    // The order of shadow and outline matters. An outline of 0 leaves a shadow set just before
    // untouched and only ends an existing outline, while a non-zero one takes the component over.
    // With the two calls swapped, a record holding both would end up with the shadow.
    outline(r.GetFloatValue(Key::bg_outline, 0));
    bgGradient({r.GetColorValue(Key::bg_gradient_c1, Clear), r.GetColorValue(Key::bg_gradient_c2, Clear),
                r.GetColorValue(Key::bg_gradient_c3, Clear), r.GetColorValue(Key::bg_gradient_c4, Clear)});
    bgGradientOffset(
        {r.GetFloatValue(Key::bg_gradient_offset_x, 0.5f), r.GetFloatValue(Key::bg_gradient_offset_y, 0.5f)});
    bgGradientRotation(r.GetFloatValue(Key::bg_gradient_rotation, 0.5f));
}

// Shadow and outline are shares of the size and have to be computed again. The corner radius is
// not adjusted here and keeps its length in units.
void RoundCornerBgObjectBase::OnRectSizeChanged() {
    ObjectBase::OnRectSizeChanged();
    if (_bgShadowHelper) _bgShadowHelper->OnRectSizeChanged();
}

void RoundCornerBgObjectBase::VisitReferences(Engine::ReferenceVisitor& v) {
    ObjectBase::VisitReferences(v);
    // Only the plate handle is visited; the helpers are made from it in OnCreate.
    v(_bg);
}

} // namespace Quor
