#pragma once
// RawImageObject: a picture that belongs to one canvas (a photo, a crop, a QR code), kept as an
// embedded image under the object's raw-texture key. For painting on it, the image editor
// switches it to a pixel-exact view at the picture's own size.

#include "card/canvas/ImageBaseObject.h"
#include "engine/scene/Collider2D.h"

namespace Quor {

class RawImageObject : public ImageBaseObject {
public:
    static constexpr const char* ClassName = "RawImageObject";
    static RawImageObject& BuildTemplate(Engine::Node& root);

    // Template settings.
    Engine::Handle<Engine::BoxCollider2D> _resizeRangeCollider;
    Engine::Handle<FreeTransformUI> _freeTransformUI;

    std::shared_ptr<SerializeData> GenerateSerializeData(DataList& list) override;
    void ColliderUpdate();
    // The pixel-exact view, made on the first call.
    Engine::RawImage& SwitchToRawImage();
    Texture rawTexture2D() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    Engine::Handle<Engine::RawImage> _rawImage;
};

} // namespace Quor
