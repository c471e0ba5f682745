/*
 * Shows a library picture chosen by key and stores that key in the record instead of the picture.
 * Setting a key, directly or from a record, ends in SetMaterialKeyWithFullSizeImage, which notes
 * the key and asks the derived kind for the picture. The answer may come later, so the callback
 * checks that the object still exists and still wants that key before it shows anything.
 */
#include "card/canvas/MaterialObjectBase.h"

#include "card/canvas/FreeTransformUI.h"
#include "content/QuorCommonMaterial.h"
#include "content/QuorIdolMaterial.h"
#include "core/TweenExtension.h"

#include <algorithm>
#include <memory>

namespace Quor {

using Key = MaterialObjectBase::MaterialObjectKey;
using Data = Model::Data::NameCardObjectSerializeData::Data;

// The callback is dropped here, so a kind that does not override this never shows a picture.
void MaterialObjectBase::GetMaterialImage(const std::string&, std::function<void(Texture)>) {}

void MaterialObjectBase::materialKey(const std::string& key) {
    SetMaterialKeyWithFullSizeImage(key, imageColor(), 1, false, {});
}

void MaterialObjectBase::SetMaterialKeyWithFullSizeImage(const std::string& key, Engine::Color color, float ratio,
                                                         bool anime, std::function<void()> onComplete) {
    ratio = std::max(ratio, 0.0f);
    // Must be read before the next line overwrites the key.
    const bool firstKey = _currentMaterialKey.empty();
    _currentMaterialKey = key;
    // The callback holds a handle instead of a bare pointer, as the object may be destroyed before
    // the picture arrives.
    Engine::Handle<MaterialObjectBase> self(this);
    GetMaterialImage(key, [self, key, color, ratio, anime, firstKey, onComplete](Texture picture) {
        MaterialObjectBase* object = self.get();
        // Gone, failed, or overtaken by a later key: the later key's picture is the one to show.
        if (!object || !picture || object->_currentMaterialKey != key) return;
        object->texture2D(picture);
        object->imageColor(color);
        auto finish = [self, firstKey, onComplete] {
            MaterialObjectBase* o = self.get();
            if (!o) return;
            // The picture's arrival is no edit.
            if (firstKey) o->UpdateSerizlizeData();
            if (onComplete) onComplete();
        };
        if (!anime) {
            finish();
            return;
        }
        // The ratio counts only on this animated path: 0.5 with a 400 x 300 picture gives a target
        // size of 200 x 150. onComplete then waits for the tween.
        const Engine::Vector2 size{ratio * static_cast<float>(picture->width()),
                                   ratio * static_cast<float>(picture->height())};
        TweenExtension::SetSizeDeltaWithAnimation(*object, size, TweenExtension::AnimationTime, finish);
    });
}

void MaterialObjectBase::ColliderUpdate() {
    Engine::BoxCollider2D* collider = _resizeRangeCollider.get();
    FreeTransformUI* knobs = _freeTransformUI.get();
    if (!collider || !knobs) return;
    // This call may create the texture from the sprite; without either, the size passed on is 0 x
    // 0.
    const Texture shown = texture2D();
    const float w = shown ? static_cast<float>(shown->width()) : 0;
    const float h = shown ? static_cast<float>(shown->height()) : 0;
    knobs->SetCollider(w, h, collider);
}

// The kind's entries go in first, ahead of those of the picture and the plate.
std::shared_ptr<ObjectBase::SerializeData> MaterialObjectBase::GenerateSerializeData(DataList& list) {
    list.push_back(Data::Create(ObjectBaseKey::type, className()));
    list.push_back(Data::Create(materialObjectKey(), _currentMaterialKey));
    list.push_back(Data::Create(Key::is_op_profile_relative, _isOpProfileRelative));
    return ImageBaseObject::GenerateSerializeData(list);
}

void MaterialObjectBase::Generate(std::shared_ptr<SerializeData> record, Engine::Node* parent) {
    if (record) {
        // A late picture brings the record's colour, not the one of this moment.
        const Engine::Color color = record->GetColorValue(ImageBaseObjectKey::icon_color, Engine::Color::white());
        SetMaterialKeyWithFullSizeImage(record->GetStringValue(materialObjectKey(), ""), color, 1, false, {});
        _isOpProfileRelative = record->GetBoolValue(Key::is_op_profile_relative, false);
    }
    // Runs after the request, so the record's settings are also applied over a picture that
    // arrived at once.
    ImageBaseObject::Generate(record, parent);
}

// Both components are looked up on the object's own node; ColliderUpdate does nothing if either is
// absent.
void MaterialObjectBase::BindTemplate(MaterialObjectBase& object) {
    object._resizeRangeCollider = object.node().GetComponent<Engine::BoxCollider2D>();
    object._freeTransformUI = object.node().GetComponent<FreeTransformUI>();
}

void MaterialObjectBase::VisitReferences(Engine::ReferenceVisitor& v) {
    ImageBaseObject::VisitReferences(v);
    v(_resizeRangeCollider);
    v(_freeTransformUI);
}

// ---- the two kinds

CommonMaterialObject& CommonMaterialObject::BuildTemplate(Engine::Node& root) {
    return BuildMaterialTemplate<CommonMaterialObject>(root);
}

// For an unknown key the callback is never called, so the previous picture stays although
// materialKey() already returns the new key.
void CommonMaterialObject::GetMaterialImage(const std::string& key, std::function<void(Texture)> callback) {
    if (auto material = QuorCommonMaterial::Instance().GetCommonMaterialByKey(key))
        material->GetFullImage(std::move(callback));
}

IdolMaterialObject& IdolMaterialObject::BuildTemplate(Engine::Node& root) {
    return BuildMaterialTemplate<IdolMaterialObject>(root);
}

void IdolMaterialObject::GetMaterialImage(const std::string& key, std::function<void(Texture)> callback) {
    if (auto material = QuorIdolMaterial::Instance().GetIdolMaterialByKey(key))
        material->GetFullImage(std::move(callback));
}

} // namespace Quor
