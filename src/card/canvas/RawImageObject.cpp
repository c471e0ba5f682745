/*
 * Builds and saves a picture object, fits its touch collider and, on request, replaces the shown
 * image with a raw view sized to its pixels. SwitchToRawImage makes that view once and hides the
 * image; until then rawTexture2D gives null.
 */
#include "card/canvas/RawImageObject.h"

#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/SpriteTextureExtensions.h"
#include "engine/scene/UiBuilder.h"

namespace Quor {

using Data = Model::Data::NameCardObjectSerializeData::Data;

RawImageObject& RawImageObject::BuildTemplate(Engine::Node& root) {
    Engine::Scene::CreationBatch batch(root.scene());
    auto& object = BuildImageTemplate<RawImageObject>(root);
    // Both are looked up on the root itself; if either is missing, ColliderUpdate does nothing.
    object._resizeRangeCollider = root.GetComponent<Engine::BoxCollider2D>();
    object._freeTransformUI = root.GetComponent<FreeTransformUI>();
    return object;
}

std::shared_ptr<ObjectBase::SerializeData> RawImageObject::GenerateSerializeData(DataList& list) {
    // The type entry goes into the list before the base class is handed the same list.
    list.push_back(Data::Create(ObjectBaseKey::type, ClassName));
    return ImageBaseObject::GenerateSerializeData(list);
}

void RawImageObject::ColliderUpdate() {
    Engine::BoxCollider2D* collider = _resizeRangeCollider.get();
    FreeTransformUI* knobs = _freeTransformUI.get();
    if (!collider || !knobs) return;
    const Engine::Rect r = rectTransform().rect();
    knobs->SetCollider(r.width, r.height, collider);
}

Engine::RawImage& RawImageObject::SwitchToRawImage() {
    // Later calls return the existing view and don't read the sprite again.
    if (Engine::RawImage* view = _rawImage.get()) return *view;
    Engine::Image* shown = image();
    // The view becomes a sibling of the image, not its child, so hiding the image's node below
    // doesn't hide the view too.
    Engine::Node& parent = shown ? *shown->node().parent() : node();
    Engine::UiBuilder builder = Engine::UiBuilder(parent).Child("RawImage");
    Engine::RawImage& view = builder.Add<Engine::RawImage>();
    view.raycastTarget(false);
    Texture pixels = shown && shown->sprite() ? SpriteTextureExtensions::GetTexture2D(shown->sprite()) : nullptr;
    // Point filtering keeps pixel edges hard instead of blending neighbours.
    if (pixels) pixels->filterMode(Engine::FilterMode::Point);
    view.texture(pixels);
    Engine::RectTransform& rt = builder.rect();
    rt.anchoredPosition({0, 0});
    // One unit per pixel: a 640 by 480 picture gives a 640 by 480 view, and no picture gives an
    // empty one.
    rt.sizeDelta(pixels ? Engine::Vector2{static_cast<float>(pixels->width()), static_cast<float>(pixels->height())}
                        : Engine::Vector2{});
    if (shown) shown->node().SetActive(false);
    _rawImage = &view;
    return view;
}

ImageBaseObject::Texture RawImageObject::rawTexture2D() const {
    const Engine::RawImage* view = _rawImage.get();
    return view ? view->texture() : nullptr;
}

void RawImageObject::VisitReferences(Engine::ReferenceVisitor& v) {
    ImageBaseObject::VisitReferences(v);
    v(_resizeRangeCollider);
    v(_freeTransformUI);
    v(_rawImage);
}

} // namespace Quor
