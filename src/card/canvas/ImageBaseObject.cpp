/*
 * Gives a canvas object its picture and carries the picture's settings between the live components
 * and the saved record. BuildImagePart puts the image and its effect components into the template,
 * and OnCreate later wraps those components in style helpers. The style accessors forward to the
 * helpers; where a helper is absent the getters return a default and the setters do nothing.
 * Saving reads through the getters and loading writes through the setters, so the record holds the
 * same normalised values as the accessors. Loading restores the texture's key but not the texture.
 */
#include "card/canvas/ImageBaseObject.h"

#include "card/canvas/NormalizedRange.h"
#include "card/canvas/SpriteTextureExtensions.h"
#include "engine/scene/GraphicEffects.h"
#include "engine/scene/UiBuilder.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace Quor {

using Helper::NameCardObject::EffectStyleHelper;
using Helper::NameCardObject::GradientStyleHelper;
using Helper::NameCardObject::NormalizedRange;
using Helper::NameCardObject::OutlineStyleHelper;
using Helper::NameCardObject::ShadowStyleHelper;
using Key = ImageBaseObject::ImageBaseObjectKey;
using Data = Model::Data::NameCardObjectSerializeData::Data;

namespace {
// Fallbacks shared by the getters and by Generate, so that an entry absent from a record loads as
// the value an object without the helper reports.
const Engine::Color White{1, 1, 1, 1};
const Engine::Color Clear{0, 0, 0, 0};
const Engine::Color DefaultShadowColor{0, 0, 0, 0.5f};
} // namespace

// The picture goes under the content rect, or straight under the object's own node when there is
// no content rect.
void ImageBaseObject::BuildImagePart(ImageBaseObject& object) {
    Engine::RectTransform* content = object.contentRectTransform();
    Engine::Node& parent = content ? content->node() : object.node();
    Engine::UiBuilder picture = Engine::UiBuilder(parent).Child("Image").Stretch();
    Engine::Image& image = picture.Add<Engine::Image>();
    image.preserveAspect(true);
    image.raycastTarget(false);
    auto& shadow = picture.Add<Engine::GraphicShadow>();
    shadow.effectColor(DefaultShadowColor);
    auto& outline = picture.Add<Engine::GraphicOutline>();
    // Alpha 0 hides the outline until a colour is set; the gradient below starts disabled to the
    // same end.
    outline.effectColor(Clear);
    picture.Add<Engine::GraphicGradient>().enabled(false);
    // OnCreate reaches the picture through this handle; if it is unset, no helper is made.
    object._image = &image;
}

// Without an image the four helpers stay null, which is why the accessors below check them before
// use.
void ImageBaseObject::OnCreate() {
    RoundCornerBgObjectBase::OnCreate();
    Engine::Image* image = _image.get();
    if (!image) return;
    Engine::Node& n = image->node();
    _effectHelper = std::make_unique<EffectStyleHelper>(n, *this);
    _iconOutlineHelper = std::make_unique<OutlineStyleHelper>(n.GetOrAddComponent<Engine::GraphicOutline>(), *this);
    _iconShadowHelper = std::make_unique<ShadowStyleHelper>(n.GetOrAddComponent<Engine::GraphicShadow>(), *this);
    // Looked up and added in two steps, unlike the outline and shadow, so that a newly added
    // gradient can be switched off while an existing one keeps its state.
    auto* gradient = n.GetComponent<Engine::GraphicGradient>();
    if (!gradient) {
        gradient = &n.AddComponent<Engine::GraphicGradient>();
        gradient->enabled(false);
    }
    _iconGradient = std::make_unique<GradientStyleHelper>(*gradient, *this);
    // No placeholder picture of the template shows.
    if (!_texture2D) image->sprite(nullptr);
}

// The effect helper follows the object's enabled state, after the base class in both directions.
void ImageBaseObject::OnEnabled() {
    RoundCornerBgObjectBase::OnEnabled();
    if (_effectHelper) _effectHelper->OnEnabled();
}

void ImageBaseObject::OnDisabled() {
    RoundCornerBgObjectBase::OnDisabled();
    if (_effectHelper) _effectHelper->OnDisabled();
}

// Reading x alone is enough, as the setter writes the same scale to x and y. The range 0.5..1.5 is
// exactly 1 wide, so subtracting the lower bound normalises without a division: scale 1.2 reads as
// 0.7. Without an image the result is 0.5, that is scale 1.
float ImageBaseObject::imageScale() const {
    const Engine::Image* image = _image.get();
    const float s = image ? image->node().rectTransform().localScale().x : 1;
    return std::clamp(s - _imageScale.first, 0.0f, 1.0f);
}

// The value is clamped before the lower bound is added: 0.25 gives scale 0.75, and 2 is cut to 1
// and gives 1.5.
void ImageBaseObject::imageScale(float value) {
    Engine::Image* image = _image.get();
    if (!image) return;
    const float s = _imageScale.first + std::clamp(value, 0.0f, 1.0f);
    image->node().rectTransform().localScale({s, s, 1});
}

Engine::Color ImageBaseObject::imageColor() const {
    const Engine::Image* image = _image.get();
    return image ? image->color() : White;
}
void ImageBaseObject::imageColor(Engine::Color c) {
    if (Engine::Image* image = _image.get()) image->color(c);
}

Engine::Color ImageBaseObject::effectColor() const { return _effectHelper ? _effectHelper->effectColor() : White; }
void ImageBaseObject::effectColor(Engine::Color c) {
    if (_effectHelper) _effectHelper->effectColor(c);
}
std::int32_t ImageBaseObject::effectColorMode() const { return _effectHelper ? _effectHelper->effectColorMode() : 0; }
void ImageBaseObject::effectColorMode(std::int32_t mode) {
    if (_effectHelper) _effectHelper->effectColorMode(mode);
}

Engine::Color ImageBaseObject::iconShadowColor() const {
    return _iconShadowHelper ? _iconShadowHelper->shadowColor() : DefaultShadowColor;
}
void ImageBaseObject::iconShadowColor(Engine::Color c) {
    if (_iconShadowHelper) _iconShadowHelper->shadowColor(c);
}
Engine::Vector2 ImageBaseObject::iconShadowPosition() const {
    return _iconShadowHelper ? _iconShadowHelper->shadowPosition() : Engine::Vector2{0.5f, 0.5f};
}
void ImageBaseObject::iconShadowPosition(Engine::Vector2 value) {
    if (_iconShadowHelper) _iconShadowHelper->shadowPosition(value);
}
// Goes to the shadow helper, not to the outline helper: it drives the same component as
// iconShadowColor, while objectOutline below has a component of its own.
float ImageBaseObject::iconOutline() const { return _iconShadowHelper ? _iconShadowHelper->outline() : 0; }
void ImageBaseObject::iconOutline(float value) {
    if (_iconShadowHelper) _iconShadowHelper->outline(value);
}
float ImageBaseObject::objectOutline() const { return _iconOutlineHelper ? _iconOutlineHelper->objectOutline() : 0; }
void ImageBaseObject::objectOutline(float value) {
    if (_iconOutlineHelper) _iconOutlineHelper->objectOutline(value);
}
// The outline helper offers its colour under the name shadowColor; the shadow's own colour is not
// touched here.
Engine::Color ImageBaseObject::objectOutlineColor() const {
    return _iconOutlineHelper ? _iconOutlineHelper->shadowColor() : Clear;
}
void ImageBaseObject::objectOutlineColor(Engine::Color c) {
    if (_iconOutlineHelper) _iconOutlineHelper->shadowColor(c);
}
GradientStyleHelper::Colors ImageBaseObject::iconGradient() const {
    return _iconGradient ? _iconGradient->gradient() : GradientStyleHelper::Colors{};
}
void ImageBaseObject::iconGradient(const GradientStyleHelper::Colors& colors) {
    if (_iconGradient) _iconGradient->gradient(colors);
}
Engine::Vector2 ImageBaseObject::iconGradientOffset() const {
    return _iconGradient ? _iconGradient->offset() : Engine::Vector2{0.5f, 0.5f};
}
void ImageBaseObject::iconGradientOffset(Engine::Vector2 value) {
    if (_iconGradient) _iconGradient->offset(value);
}
// The fallback 0.5 is the middle of -180..180, so it means no rotation: -180 + 0.5 * 360 = 0.
float ImageBaseObject::iconGradientRotation() const { return _iconGradient ? _iconGradient->rotation() : 0.5f; }
void ImageBaseObject::iconGradientRotation(float value) {
    if (_iconGradient) _iconGradient->rotation(value);
}

bool ImageBaseObject::isPreserveAspect() const {
    const Engine::Image* image = _image.get();
    return image ? image->preserveAspect() : true;
}
void ImageBaseObject::isPreserveAspect(bool v) {
    if (Engine::Image* image = _image.get()) image->preserveAspect(v);
}

// Not const, because the first call may fill _texture2D from the sprite. Once filled, the member
// is returned as it is, so a sprite set directly on the image is not noticed until the setter
// runs. The result is null when there is neither a texture nor a sprite.
ImageBaseObject::Texture ImageBaseObject::texture2D() {
    if (_texture2D) return _texture2D;
    const Engine::Image* image = _image.get();
    if (image && image->sprite()) _texture2D = SpriteTextureExtensions::GetTexture2D(image->sprite());
    return _texture2D;
}

void ImageBaseObject::texture2D(Texture texture) {
    _texture2D = std::move(texture);
    // Uses the member, since the parameter was moved from in the line before.
    if (Engine::Image* image = _image.get()) image->sprite(SpriteTextureExtensions::GetSprite(_texture2D));
}

float ImageBaseObject::defaultTextureSizeWidth() const {
    const Engine::Image* image = _image.get();
    return image ? image->nativeSize().x : 0;
}
float ImageBaseObject::defaultTextureSizeHeight() const {
    const Engine::Image* image = _image.get();
    return image ? image->nativeSize().y : 0;
}

// Changes the key together with the texture. The texture2D setter alone leaves _rawTexture as it
// was, so use this method when the picture is an embedded user image.
void ImageBaseObject::SetTexture(Texture texture, const std::string& key) {
    if (!texture) {
        _rawTexture.clear();
        texture2D(nullptr);
        return;
    }
    // An empty key is replaced, so a texture set here never ends up with an empty raw_texture
    // entry.
    _rawTexture = key.empty() ? NewGuidText() : key;
    texture2D(std::move(texture));
}

// Every digit is drawn at random, with no fixed version digit. The generator is seeded on the
// first call and shared by later ones.
std::string ImageBaseObject::NewGuidText() {
    static std::mt19937_64 engine{std::random_device{}()};
    // Both bounds are inclusive, which gives the 16 indices of the digit string.
    std::uniform_int_distribution<int> digit(0, 15);
    std::string text;
    for (int group : {8, 4, 4, 4, 12}) {
        // The text is empty only before the first group, so 32 digits get 4 hyphens, 36 characters
        // in all.
        if (!text.empty()) text += '-';
        for (int i = 0; i < group; ++i) text += "0123456789abcdef"[digit(engine)];
    }
    return text;
}

// Appends to a list that may already hold the derived kind's entries, then lets the base class add
// its own and build the record. Changing the order of the calls changes the order of the entries.
std::shared_ptr<ObjectBase::SerializeData> ImageBaseObject::GenerateSerializeData(DataList& list) {
    const auto gradient = iconGradient();
    const Engine::Vector2 offset = iconGradientOffset();
    const Engine::Vector2 shadow = iconShadowPosition();
    list.push_back(Data::Create(Key::icon_eff_color, effectColor()));
    list.push_back(Data::Create(Key::icon_eff_color_mode, effectColorMode()));
    list.push_back(Data::Create(Key::icon_color, imageColor()));
    list.push_back(Data::Create(Key::icon_gradient_c1, gradient[0]));
    list.push_back(Data::Create(Key::icon_gradient_c2, gradient[1]));
    list.push_back(Data::Create(Key::icon_gradient_c3, gradient[2]));
    list.push_back(Data::Create(Key::icon_gradient_c4, gradient[3]));
    list.push_back(Data::Create(Key::icon_gradient_offset_x, offset.x));
    list.push_back(Data::Create(Key::icon_gradient_offset_y, offset.y));
    list.push_back(Data::Create(Key::icon_gradient_rotation, iconGradientRotation()));
    list.push_back(Data::Create(Key::icon_scale, imageScale()));
    list.push_back(Data::Create(Key::icon_gray_eff, grayScale()));
    list.push_back(Data::Create(Key::icon_sepia_eff, sepia()));
    list.push_back(Data::Create(Key::icon_negative_eff, negative()));
    list.push_back(Data::Create(Key::icon_pixel_eff, pixel()));
    list.push_back(Data::Create(Key::icon_blur_eff, blur()));
    list.push_back(Data::Create(Key::icon_disslove_eff, disslove()));
    list.push_back(Data::Create(Key::icon_shadow_color, iconShadowColor()));
    list.push_back(Data::Create(Key::icon_shadow_x, shadow.x));
    list.push_back(Data::Create(Key::icon_shadow_y, shadow.y));
    // The entry icon_outline holds objectOutline, not iconOutline; Generate reads it back the same
    // way.
    list.push_back(Data::Create(Key::icon_outline, objectOutline()));
    list.push_back(Data::Create(Key::icon_outline_color, objectOutlineColor()));
    list.push_back(Data::Create(Key::raw_texture, _rawTexture));
    list.push_back(Data::Create(Key::preserve_aspect, isPreserveAspect()));
    // Reads the member instead of calling texture2D(), so saving does not create a texture from
    // the sprite. Without a texture both sizes are written as 0.
    const Texture& shown = _texture2D;
    list.push_back(Data::Create(Key::texture_width, static_cast<std::int32_t>(shown ? shown->width() : 0)));
    list.push_back(Data::Create(Key::texture_height, static_cast<std::int32_t>(shown ? shown->height() : 0)));
    return RoundCornerBgObjectBase::GenerateSerializeData(list);
}

// The base class runs even for a null record; the picture's settings then stay as they are.
void ImageBaseObject::Generate(std::shared_ptr<SerializeData> record, Engine::Node* parent) {
    RoundCornerBgObjectBase::Generate(record, parent);
    if (!record) return;
    const SerializeData& r = *record;
    // The default 0.5 stands for scale 1, so a record without the entry shows the picture
    // unscaled.
    imageScale(r.GetFloatValue(Key::icon_scale, 0.5f));
    imageColor(r.GetColorValue(Key::icon_color, White));
    // Each non-zero value turns the ones before it off, so the record's one effect is what shows.
    grayScale(r.GetFloatValue(Key::icon_gray_eff, 0));
    // The order of these calls decides which effect wins: with sepia 0.3 and blur 0.6 in one
    // record, blur is left.
    sepia(r.GetFloatValue(Key::icon_sepia_eff, 0));
    negative(r.GetFloatValue(Key::icon_negative_eff, 0));
    pixel(r.GetFloatValue(Key::icon_pixel_eff, 0));
    blur(r.GetFloatValue(Key::icon_blur_eff, 0));
    disslove(r.GetFloatValue(Key::icon_disslove_eff, 0));
    effectColor(r.GetColorValue(Key::icon_eff_color, White));
    effectColorMode(r.GetIntValue(Key::icon_eff_color_mode, 0));
    iconShadowColor(r.GetColorValue(Key::icon_shadow_color, DefaultShadowColor));
    iconShadowPosition({r.GetFloatValue(Key::icon_shadow_x, 0.5f), r.GetFloatValue(Key::icon_shadow_y, 0.5f)});
    isPreserveAspect(r.GetBoolValue(Key::preserve_aspect, true));
    // A record without gradient entries yields four colours of alpha 0, which switches the
    // gradient off.
    iconGradient({r.GetColorValue(Key::icon_gradient_c1, Clear), r.GetColorValue(Key::icon_gradient_c2, Clear),
                  r.GetColorValue(Key::icon_gradient_c3, Clear), r.GetColorValue(Key::icon_gradient_c4, Clear)});
    iconGradientOffset(
        {r.GetFloatValue(Key::icon_gradient_offset_x, 0.5f), r.GetFloatValue(Key::icon_gradient_offset_y, 0.5f)});
    iconGradientRotation(r.GetFloatValue(Key::icon_gradient_rotation, 0.5f));
    objectOutline(r.GetFloatValue(Key::icon_outline, 0));
    objectOutlineColor(r.GetColorValue(Key::icon_outline_color, Clear));
    // The caller restores the picture itself.
    _rawTexture = r.GetStringValue(Key::raw_texture, "");
}

// Of the picture's helpers the shadow helper alone is told of the new size, after the base class
// has handled it.
void ImageBaseObject::OnRectSizeChanged() {
    RoundCornerBgObjectBase::OnRectSizeChanged();
    if (_iconShadowHelper) _iconShadowHelper->OnRectSizeChanged();
}

// The helpers are not visited: they are no handles of this class but are built from _image in
// OnCreate.
void ImageBaseObject::VisitReferences(Engine::ReferenceVisitor& v) {
    RoundCornerBgObjectBase::VisitReferences(v);
    v(_image);
}

} // namespace Quor
