#pragma once
// ImageWithRoundedCorners: the plate behind a canvas object's content, a UI image drawn by a
// rounded-rectangle material of its own: "_Width" x "_Height" with the corner radius "_Radius"
// in the same units, filled with the image colour and, with a face sprite, that sprite's texture
// ("_MainTex") repeated once per sprite size ("_ScaleX" x "_ScaleY" times).

#include "engine/scene/Graphic.h"

#include <memory>
#include <string>

namespace Quor {

class ImageWithRoundedCorners : public Engine::Image {
public:
    static inline const std::string Width = "_Width";
    static inline const std::string Height = "_Height";
    static inline const std::string Radius = "_Radius";
    static inline const std::string ScaleX = "_ScaleX";
    static inline const std::string ScaleY = "_ScaleY";
    static inline const std::string MainTex = "_MainTex";

    void SetRadius(float radius);
    float GetRadius() const;
    const std::shared_ptr<Engine::Sprite>& facesprite() const { return _facesprite; }
    void facesprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetMaterial();
    Engine::Vector2 tile() const { return _tile; }
    // The material, made (or copied from a shared one) on first use: every plate has its own.
    Engine::Material& OwnMaterial();

protected:
    void OnRectTransformDimensionsChange() override;

private:
    Engine::Vector2 _tile{1, 1};
    std::shared_ptr<Engine::Sprite> _facesprite;
};

} // namespace Quor
