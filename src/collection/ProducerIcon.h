#pragma once
// IconBase and ProducerIcon: a producer's small icon, either a user icon of the common materials or
// an idol's icon. Materials decode their image on first use; a missing material leaves the icon
// empty (nothing drawn) and loaded. The icon takes the picture's own size within the size its
// template gives. Only the latest request's image is applied, so an icon reused in a scrolling
// list never ends on an earlier row's picture.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/BaseScript.h"
#include "engine/scene/Math.h"

namespace Engine {
class Image;
class RectTransform;
class Sprite;
} // namespace Engine

namespace Quor {

class IconBase : public BaseScript {
public:
    // Template setting.
    Engine::Handle<Engine::Image> _icon;
    bool isLoaded = false;

    virtual IconBase& SetSprite(std::shared_ptr<Engine::Sprite> sprite);
    virtual void SetScaleInternal(float scale) = 0;
    virtual void SetIconLoadFailed() = 0;

    Engine::RectTransform& rectTransform();
    IconBase& SetScale(float scale);

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void FitNativeSize(Engine::Image& icon);

    Engine::RectTransform* _rectTransform = nullptr;
    std::optional<Engine::Vector2> _sizeLimit;
};

class ProducerIcon : public IconBase {
public:
    void SetUpUserIconByIconId(std::int32_t iconId);
    void SetUpUserIconByIdolId(std::int32_t idolId);
    void SetUpIdolIconByIdolId(std::int32_t idolId);

    void SetScaleInternal(float scale) override;
    void SetIconLoadFailed() override;

private:
    // Each set-up takes a new number; an image arriving for an older one is dropped.
    std::uint64_t NextRequest() { return ++_request; }
    void Apply(std::uint64_t request, std::shared_ptr<Engine::Sprite> sprite);
    std::uint64_t _request = 0;
};

} // namespace Quor
