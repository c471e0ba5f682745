#pragma once
// ImageBaseObject: the objects that show a picture on a plate (materials, photos, QR codes). The
// picture has its own scale inside the object, a colour, one effect at a time, a shadow (or an
// eight-way outline), an outline and a gradient, and may name an embedded user image. Its 26
// "icon_" and texture entries are written after the kind's own and before the plate's.

#include "card/canvas/CanvasObjectTemplate.h"
#include "card/canvas/EffectStyleHelper.h"
#include "card/canvas/GradientStyleHelper.h"
#include "card/canvas/OutlineStyleHelper.h"
#include "card/canvas/RoundCornerBgObjectBase.h"
#include "card/canvas/ShadowStyleHelper.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Quor {

class ImageBaseObject : public RoundCornerBgObjectBase {
public:
    using Texture = std::shared_ptr<Engine::Texture2D>;

    struct ImageBaseObjectKey {
        static constexpr const char* icon_eff_color = "icon_eff_color";
        static constexpr const char* icon_eff_color_mode = "icon_eff_color_mode";
        static constexpr const char* icon_color = "icon_color";
        static constexpr const char* icon_gradient_c1 = "icon_gradient_c1";
        static constexpr const char* icon_gradient_c2 = "icon_gradient_c2";
        static constexpr const char* icon_gradient_c3 = "icon_gradient_c3";
        static constexpr const char* icon_gradient_c4 = "icon_gradient_c4";
        static constexpr const char* icon_gradient_offset_x = "icon_gradient_offset_x";
        static constexpr const char* icon_gradient_offset_y = "icon_gradient_offset_y";
        static constexpr const char* icon_gradient_rotation = "icon_gradient_rotation";
        static constexpr const char* icon_scale = "icon_scale";
        static constexpr const char* icon_gray_eff = "icon_gray_eff";
        static constexpr const char* icon_sepia_eff = "icon_sepia_eff";
        static constexpr const char* icon_negative_eff = "icon_negative_eff";
        static constexpr const char* icon_pixel_eff = "icon_pixel_eff";
        static constexpr const char* icon_blur_eff = "icon_blur_eff";
        static constexpr const char* icon_disslove_eff = "icon_disslove_eff";
        static constexpr const char* icon_shadow_color = "icon_shadow_color";
        static constexpr const char* icon_shadow_x = "icon_shadow_x";
        static constexpr const char* icon_shadow_y = "icon_shadow_y";
        static constexpr const char* icon_outline = "icon_outline";
        static constexpr const char* icon_outline_color = "icon_outline_color";
        static constexpr const char* raw_texture = "raw_texture";
        static constexpr const char* preserve_aspect = "preserve_aspect";
        static constexpr const char* texture_width = "texture_width";
        static constexpr const char* texture_height = "texture_height";
    };

    // Template setting.
    Engine::Handle<Engine::Image> _image;

    // The shared object template plus the picture (with its shadow, outline and gradient
    // components) filling the content; the template's own picture is a placeholder.
    template <class Kind>
    static Kind& BuildImageTemplate(Engine::Node& root, const CanvasObjectTemplate::Options& options = {}) {
        static_assert(std::is_base_of_v<ImageBaseObject, Kind>, "image kinds derive from ImageBaseObject");
        Engine::Scene::CreationBatch batch(root.scene());
        Kind& object = CanvasObjectTemplate::Build<Kind>(root, options);
        BuildImagePart(object);
        return object;
    }

    std::shared_ptr<SerializeData> GenerateSerializeData(DataList& list) override;
    void Generate(std::shared_ptr<SerializeData> record, Engine::Node* parent) override;
    void OnRectSizeChanged() override;

    Engine::Image* image() const { return _image.get(); }
    // Normalised over 0.5..1.5; 0.5 is scale 1.
    float imageScale() const;
    void imageScale(float value);
    Engine::Color imageColor() const;
    void imageColor(Engine::Color c);

    float grayScale() const { return _effectHelper ? _effectHelper->grayScale() : 0; }
    void grayScale(float v) {
        if (_effectHelper) _effectHelper->grayScale(v);
    }
    float sepia() const { return _effectHelper ? _effectHelper->sepia() : 0; }
    void sepia(float v) {
        if (_effectHelper) _effectHelper->sepia(v);
    }
    float negative() const { return _effectHelper ? _effectHelper->negative() : 0; }
    void negative(float v) {
        if (_effectHelper) _effectHelper->negative(v);
    }
    float pixel() const { return _effectHelper ? _effectHelper->pixel() : 0; }
    void pixel(float v) {
        if (_effectHelper) _effectHelper->pixel(v);
    }
    float blur() const { return _effectHelper ? _effectHelper->blur() : 0; }
    void blur(float v) {
        if (_effectHelper) _effectHelper->blur(v);
    }
    float disslove() const { return _effectHelper ? _effectHelper->disslove() : 0; }
    void disslove(float v) {
        if (_effectHelper) _effectHelper->disslove(v);
    }
    Engine::Color effectColor() const;
    void effectColor(Engine::Color c);
    std::int32_t effectColorMode() const;
    void effectColorMode(std::int32_t mode);

    Engine::Color iconShadowColor() const;
    void iconShadowColor(Engine::Color c);
    Engine::Vector2 iconShadowPosition() const;
    void iconShadowPosition(Engine::Vector2 value);
    // The shadow component as an eight-way outline over 0 .. m/10; not in the record.
    float iconOutline() const;
    void iconOutline(float value);
    // Normalised over 0..3, 0 = none.
    float objectOutline() const;
    void objectOutline(float value);
    Engine::Color objectOutlineColor() const;
    void objectOutlineColor(Engine::Color c);
    Helper::NameCardObject::GradientStyleHelper::Colors iconGradient() const;
    void iconGradient(const Helper::NameCardObject::GradientStyleHelper::Colors& colors);
    Engine::Vector2 iconGradientOffset() const;
    void iconGradientOffset(Engine::Vector2 value);
    float iconGradientRotation() const;
    void iconGradientRotation(float value);

    const std::string& rawTexture() const { return _rawTexture; }
    void rawTexture(std::string key) { _rawTexture = std::move(key); }
    bool isPreserveAspect() const;
    void isPreserveAspect(bool v);

    // The shown texture; without one set, made once from the shown sprite.
    Texture texture2D();
    void texture2D(Texture texture);
    float defaultTextureSizeWidth() const;
    float defaultTextureSizeHeight() const;
    // Shows the texture under the key (a new GUID text for an empty key); none clears both.
    void SetTexture(Texture texture, const std::string& key);
    // 32 lower-case hexadecimal digits as 8-4-4-4-12.
    static std::string NewGuidText();

    Helper::NameCardObject::EffectStyleHelper* effectHelper() const { return _effectHelper.get(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static void BuildImagePart(ImageBaseObject& object);

    std::unique_ptr<Helper::NameCardObject::EffectStyleHelper> _effectHelper;
    std::unique_ptr<Helper::NameCardObject::ShadowStyleHelper> _iconShadowHelper;
    std::unique_ptr<Helper::NameCardObject::OutlineStyleHelper> _iconOutlineHelper;
    std::unique_ptr<Helper::NameCardObject::GradientStyleHelper> _iconGradient;
    std::pair<float, float> _imageScale{0.5f, 1.5f};
    std::string _rawTexture;
    Texture _texture2D;
};

} // namespace Quor
