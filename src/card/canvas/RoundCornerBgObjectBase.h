#pragma once
// RoundCornerBgObjectBase: the canvas objects that stand on a plate (images and texts): a
// rounded rectangle with a fill colour, an optional tiled face, a drop shadow or an outline, and
// an optional four-colour gradient, kept in 14 "bg_" record entries written before the base
// entries. Shadow and outline share one component: on reading, a non-zero outline wins.

#include "card/canvas/GradientStyleHelper.h"
#include "card/canvas/ImageWithRoundedCorners.h"
#include "card/canvas/ObjectBase.h"
#include "card/canvas/ShadowStyleHelper.h"

#include <memory>
#include <string>

namespace Quor {

class RoundCornerBgObjectBase : public ObjectBase {
public:
    struct RoundCornerBgObjectBaseKey {
        static constexpr const char* bg_corner_radius = "bg_corner_radius";
        static constexpr const char* bg_color = "bg_color";
        static constexpr const char* bg_tile_key = "bg_tile_key";
        static constexpr const char* bg_shadow_color = "bg_shadow_color";
        static constexpr const char* bg_shadow_x = "bg_shadow_x";
        static constexpr const char* bg_shadow_y = "bg_shadow_y";
        static constexpr const char* bg_outline = "bg_outline";
        static constexpr const char* bg_gradient_c1 = "bg_gradient_c1";
        static constexpr const char* bg_gradient_c2 = "bg_gradient_c2";
        static constexpr const char* bg_gradient_c3 = "bg_gradient_c3";
        static constexpr const char* bg_gradient_c4 = "bg_gradient_c4";
        static constexpr const char* bg_gradient_offset_x = "bg_gradient_offset_x";
        static constexpr const char* bg_gradient_offset_y = "bg_gradient_offset_y";
        static constexpr const char* bg_gradient_rotation = "bg_gradient_rotation";
    };
    static constexpr float MinCornerRadius = 0.1f;

    // Template setting.
    Engine::Handle<ImageWithRoundedCorners> _bg;

    std::shared_ptr<SerializeData> GenerateSerializeData(DataList& list) override;
    void Generate(std::shared_ptr<SerializeData> record, Engine::Node* parent) override;
    void OnRectSizeChanged() override;

    // Normalised over 0.1 .. the shorter side.
    float cornerSize() const;
    void cornerSize(float value);
    std::string tileSpriteKey() const;
    void tileSpriteKey(const std::string& key);
    Engine::Color bgColor() const;
    void bgColor(Engine::Color c);
    Engine::Color shadowColor() const;
    void shadowColor(Engine::Color c);
    Engine::Vector2 shadowPosition() const;
    void shadowPosition(Engine::Vector2 value);
    float outline() const;
    void outline(float value);
    Helper::NameCardObject::GradientStyleHelper::Colors bgGradient() const;
    void bgGradient(const Helper::NameCardObject::GradientStyleHelper::Colors& colors);
    Engine::Vector2 bgGradientOffset() const;
    void bgGradientOffset(Engine::Vector2 value);
    float bgGradientRotation() const;
    void bgGradientRotation(float value);

    ImageWithRoundedCorners* bg() const { return _bg.get(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;

private:
    float ShorterSide() const;

    std::unique_ptr<Helper::NameCardObject::ShadowStyleHelper> _bgShadowHelper;
    std::unique_ptr<Helper::NameCardObject::GradientStyleHelper> _bgGradient;
};

} // namespace Quor
