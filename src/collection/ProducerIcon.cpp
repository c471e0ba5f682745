#include "collection/ProducerIcon.h"

#include "content/MasterDataManager.h"
#include "content/QuorCommonMaterial.h"
#include "content/QuorIdolIconMaterial.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

namespace Quor {

IconBase& IconBase::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (auto* icon = _icon.get()) {
        icon->sprite(std::move(sprite));
        icon->SetNativeSize();
    }
    isLoaded = true;
    return *this;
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
