/*
 * Fills an icon's image with a producer's picture and fits it to the template's size. Each set-up
 * call takes a new request number, looks up its material and asks it for a sprite; the callback
 * hands the sprite to Apply, which passes it to SetSprite only if its number is still the newest.
 * Failures go through SetSprite too, with null, so every outcome ends in the same state.
 */
#include "collection/ProducerIcon.h"

#include "content/MasterDataManager.h"
#include "content/QuorCommonMaterial.h"
#include "content/QuorIdolIconMaterial.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>

namespace Quor {

IconBase& IconBase::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (auto* icon = _icon.get()) {
        // An image without a sprite would draw a plain square: a missing icon shows nothing.
        icon->enabled(sprite != nullptr);
        icon->sprite(std::move(sprite));
        if (icon->sprite()) FitNativeSize(*icon);
    }
    // Set for a null sprite too, so that code waiting on the flag does not wait for a picture that
    // will not come.
    isLoaded = true;
    return *this;
}

void IconBase::FitNativeSize(Engine::Image& icon) {
    // The template's size is the icon's limit: a larger picture shrinks into it, keeping its shape.
    Engine::RectTransform& rect = icon.rectTransform();
    // Read once, before SetNativeSize overwrites the size. Reading it again on a reused icon would
    // take the last picture's size as the limit, and the icon would shrink from picture to
    // picture.
    if (!_sizeLimit) _sizeLimit = rect.rect().size();
    icon.SetNativeSize();
    const Engine::Vector2 native = rect.sizeDelta();
    const Engine::Vector2 limit = *_sizeLimit;
    if (limit.x <= 0 || limit.y <= 0 || (native.x <= limit.x && native.y <= limit.y)) return;
    // The smaller ratio makes both sides fit: a limit of 100x100 and a picture of 200x150 give
    // min(0.5, 0.67) = 0.5, so 100x75.
    const float scale = std::min(limit.x / native.x, limit.y / native.y);
    rect.sizeDelta({native.x * scale, native.y * scale});
}

Engine::RectTransform& IconBase::rectTransform() {
    if (!_rectTransform) _rectTransform = &node().rectTransform();
    return *_rectTransform;
}

IconBase& IconBase::SetScale(float scale) {
    SetScaleInternal(scale);
    return *this;
}

void IconBase::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_icon);
}

void ProducerIcon::SetScaleInternal(float scale) { node().rectTransform().localScale({scale, scale, scale}); }

void ProducerIcon::SetIconLoadFailed() { SetSprite(nullptr); }

void ProducerIcon::Apply(std::uint64_t request, std::shared_ptr<Engine::Sprite> sprite) {
    if (request == _request) SetSprite(std::move(sprite));
}

void ProducerIcon::SetUpUserIconByIconId(std::int32_t iconId) {
    // Taken before the lookup, so that a missing material also outdates an image still on its way.
    const auto request = NextRequest();
    auto record = QuorCommonMaterial::Instance().GetUserIconMaterialByIconId(iconId);
    if (!record) {
        SetIconLoadFailed();
        return;
    }
    Engine::Handle<ProducerIcon> self(this);
    record->GetFullSprite([self, request](std::shared_ptr<Engine::Sprite> sprite) {
        if (auto* icon = self.get()) icon->Apply(request, std::move(sprite));
    });
}

void ProducerIcon::SetUpUserIconByIdolId(std::int32_t idolId) {
    if (auto rows = Model::Data::MasterDataManager::userIcon())
        for (const auto& row : *rows)
            if (row && row->idolId == idolId) {
                SetUpUserIconByIconId(row->id);
                return;
            }
    // No row matched, so no other set-up has taken a number. Without this one, an earlier request
    // could still fill the icon just emptied.
    NextRequest();
    SetIconLoadFailed();
}

void ProducerIcon::SetUpIdolIconByIdolId(std::int32_t idolId) {
    const auto request = NextRequest();
    auto record = QuorIdolIconMaterial::Instance().GetIdolIconMaterialByIdolId(idolId);
    if (!record) {
        SetIconLoadFailed();
        return;
    }
    Engine::Handle<ProducerIcon> self(this);
    record->GetSprite([self, request](std::shared_ptr<Engine::Sprite> sprite) {
        if (auto* icon = self.get()) icon->Apply(request, std::move(sprite));
    });
}

} // namespace Quor
