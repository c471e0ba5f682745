// NameCardObject: putting objects on the shown side (new ones of each kind, copies, crops of a
// material, objects rebuilt from a record), and the store of pictures embedded in the bound record.
//
// A new object is never set up in place: a fresh object of the kind's prototype is set up, its
// record goes through the factory one layer above it, and the fresh one is thrown away, so every
// object on a card is one the factory built from a record.

#include "card/canvas/NameCardObject.h"

#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/MaterialObjectBase.h"
#include "card/canvas/RawImageObject.h"
#include "card/canvas/TextObject.h"
#include "card/records/CardPicture.h"
#include "core/TextDefines.h"
#include "engine/render/TextureConversion.h"
#include "engine/tween/SceneTweens.h"

#include <algorithm>

namespace Quor {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

namespace {

const Color Clear{0, 0, 0, 0};

// A null texture gives the default vector, so callers can pass whatever an object shows. Callers
// use the result as a box size, one unit per pixel: a 300 x 200 picture makes a 300 x 200 box.
Vector2 PixelSize(const std::shared_ptr<Engine::Texture2D>& texture) {
    return texture ? Vector2{static_cast<float>(texture->width()), static_cast<float>(texture->height())} : Vector2{};
}

// A given position is in world space. Without one the object goes to the origin of its parent, so
// the clone must already hang under its side root when this runs.
void Place(ObjectBase& object, const std::optional<Vector3>& worldPosition) {
    if (worldPosition)
        object.rectTransform().position(*worldPosition);
    else
        object.rectTransform().localPosition({0, 0, 0});
}

// An object without transform knobs is left as it is; the same holds for DefaultMaterialSize.
void KeepAspect(ObjectBase& object, bool keep) {
    if (FreeTransformUI* knobs = object.freeTransform()) knobs->UsePreserveAspect(keep);
}

void DefaultMaterialSize(ObjectBase& object, Vector2 size) {
    if (FreeTransformUI* knobs = object.freeTransform()) knobs->SetDefaultMaterialSize(size.x, size.y);
}

// Destroys at once rather than later, so the throwaway clone no longer counts as a layer when the
// add methods go on to raise their events. The pointer is dead afterwards.
void Discard(ObjectBase* clone) {
    if (clone) Engine::Node::DestroyImmediate(clone->node());
}

// The plate and glow of a new text cleared.
void PlainText(TextObject& text) {
    text.glowColor(Clear);
    text.bgColor(Clear);
    text.cornerSize(0);
}

} // namespace

// The host receives the shared record itself, not a copy. With no callback registered the event is
// dropped.
void NameCardObject::RaisePreAdd(const RecordPtr& record) const {
    if (_onObjectPreAdd) _onObjectPreAdd(record);
}

void NameCardObject::RaiseAdded(const RecordPtr& record) const {
    if (_onObjectAdded) _onObjectAdded(record);
}

// Gives null when the prototypes yield no object for the class name. Without a parent the clone
// stays where the helper made it, and the caller still has to discard it.
ObjectBase* NameCardObject::GenerateFromRefObject(const char* className, Engine::RectTransform* parent) {
    ObjectBase* clone = NameCardObjectHelper::GenerateFromRefObject(className, _refObject);
    if (clone && parent) clone->node().SetParent(&parent->node());
    return clone;
}

// ---- inserting

ObjectBase* NameCardObject::Add(ObjectBase* obj) {
    // The insert behind copies, crops and the throwaway clones. It works from obj's current state,
    // so everything that should carry over has to be set on obj before the call.
    Engine::RectTransform* root = currentBase();
    if (!obj || !root) return nullptr;
    // With obj at layer 5 the new object gets layer 6. When obj is a throwaway clone, discarding
    // it afterwards lets the new object sink to 5.
    const int index = obj->node().siblingIndex() + 1;
    // A copy: the source keeps its own record as its last saved one.
    auto record = std::make_shared<Record>(*obj->UpdateSerizlizeData());
    // The factory is handed the embedded pictures of the bound record, which is why a new picture
    // has to be stored before the insert. Null when no record is bound.
    const auto* pictures = _currentNameCardData ? &_currentNameCardData->uniqueData : nullptr;
    ObjectBase* made = NameCardObjectHelper::GenerateObject(record, root->node(), _refObject, pictures, index, nullptr);
    // Set even when nothing was built, so a failed insert also forgets the previous object and
    // SetFocusToLastGenerateObject can't pick up a stale one.
    _lastGenerateObject = made;
    if (made) {
        // The copied record still carries the source's key. Without a new one GetObjectByRefKey
        // could not tell the two objects apart. It is assigned before the inserted callback, so
        // the host already sees the final key.
        made->objectRefKey(ObjectBase::NewObjectRefKey());
        isDirty = true;
        if (_onObjectInserted) _onObjectInserted();
    }
    // The focus goes even when the factory built nothing; only the early return for a missing
    // object or side keeps it.
    ClearFocus();
    return made;
}

// Unlike the insert from an object, this uses the caller's record without copying it, assigns no
// new key and names no layer. It raises neither the pre-add nor the added event.
ObjectBase* NameCardObject::Add(const RecordPtr& record) {
    Engine::RectTransform* root = currentBase();
    if (!record || !root) return nullptr;
    const auto* pictures = _currentNameCardData ? &_currentNameCardData->uniqueData : nullptr;
    ObjectBase* made =
        NameCardObjectHelper::GenerateObject(record, root->node(), _refObject, pictures, std::nullopt, nullptr);
    _lastGenerateObject = made;
    if (made) {
        isDirty = true;
        if (_onObjectInserted) _onObjectInserted();
    }
    ClearFocus();
    return made;
}

ObjectBase* NameCardObject::DuplicateObject(ObjectBase* sourceObj) {
    if (!sourceObj) return nullptr;
    // Read before Add, because Add ends by clearing the focus.
    const Vector3 scale = sourceObj->beforeFocusAnimationScale();
    ObjectBase* copy = Add(sourceObj);
    if (!copy) return nullptr;
    Engine::RectTransform& rt = copy->rectTransform();
    // The source may be in the middle of its focus bounce.
    rt.localScale(scale);
    // Only y changes: a copy made at y = 100 slides to y = 80 in a tenth of a second, so it does
    // not hide its source exactly.
    auto move =
        Engine::SceneTweens::LocalMove(rt, rt.localPosition() + Vector3{0, DuplicateOffset, 0}, DuplicateMoveTime);
    // The tween outlives this call, and the card or the copy may be destroyed meanwhile. The
    // handles then give null and the added event is not raised.
    Engine::Handle<NameCardObject> self(this);
    Engine::Handle<ObjectBase> held(copy);
    move->OnComplete([self, held] {
        NameCardObject* card = self.get();
        ObjectBase* object = held.get();
        if (card && object) card->RaiseAdded(object->UpdateSerizlizeData());
    });
    // Raised before the slide has finished, so this record holds the starting position; the added
    // event takes its record at the end and holds the final one.
    RaisePreAdd(copy->UpdateSerizlizeData());
    return copy;
}

TextObject* NameCardObject::AddText(const std::string& text) {
    auto* clone = dynamic_cast<TextObject*>(GenerateFromRefObject(TextObject::ClassName, currentBase()));
    if (!clone) return nullptr;
    clone->text(text);
    PlainText(*clone);
    clone->textSize(0.1f);
    clone->rectTransform().localPosition({0, 0, 0});
    KeepAspect(*clone, true);
    // Measured after the text and its size are set, so the default size belongs to this text and
    // not to the prototype's.
    const Engine::Rect r = clone->rectTransform().rect();
    DefaultMaterialSize(*clone, {r.width, r.height});
    auto* made = dynamic_cast<TextObject*>(Add(static_cast<ObjectBase*>(clone)));
    Discard(clone);
    if (!made) return nullptr;
    // Fitting the box to the font keeps the aligned edge; the new text belongs at the centre.
    made->rectTransform().localPosition({0, 0, 0});
    RaisePreAdd(made->UpdateSerizlizeData());
    RaiseAdded(made->UpdateSerizlizeData());
    return made;
}

TextObject* NameCardObject::AddCopyRight(bool isSideA, Vector2 pos) {
    // The requested side may be the hidden one, so the clone is parented there and not to the
    // shown side as in the other add methods.
    Engine::RectTransform* side = isSideA ? _baseFront.get() : _baseBack.get();
    auto* clone = dynamic_cast<TextObject*>(GenerateFromRefObject(TextObject::ClassName, side));
    if (!clone) return nullptr;
    clone->text(TextDefines::Common::nameCardVelkinc());
    PlainText(*clone);
    clone->rectTransform().localPosition({pos.x, pos.y, 0});
    clone->SettingCopyRight();
    auto* made = dynamic_cast<TextObject*>(Add(static_cast<ObjectBase*>(clone)));
    // Add puts its result on the shown side whatever the clone's parent was; this moves it to the
    // requested side. No pre-add or added event follows.
    if (made && side) made->node().SetParent(&side->node());
    Discard(clone);
    return made;
}

ObjectBase* NameCardObject::AddMaterialObject(const char* className, const GeneralizedMasterData& master,
                                              std::optional<Vector3> position) {
    ObjectBase* clone = GenerateFromRefObject(className, currentBase());
    if (!clone) return nullptr;
    Place(*clone, position);
    ObjectBase* made = Add(clone);
    Discard(clone);
    if (!made) return nullptr;
    // The master values go onto the inserted object, and before the callers run LoadImageObject,
    // whose events carry records of it. This method raises no event itself.
    made->masterKind(master.kind);
    made->masterID(master.id);
    made->masterViewType(master.viewType);
    return made;
}

CommonMaterialObject* NameCardObject::AddCommonMaterial(const std::string& materialKey,
                                                        const GeneralizedMasterData& master, Color color,
                                                        bool isEditable, std::optional<Vector3> position) {
    auto* made =
        dynamic_cast<CommonMaterialObject*>(AddMaterialObject(CommonMaterialObject::ClassName, master, position));
    if (!made) return nullptr;
    // A material that is not editable can be stretched freely; an editable one keeps its aspect,
    // both in its own flag and in the knobs.
    made->isMasterEditable(isEditable);
    made->isPreserveAspect(false);
    if (isEditable) {
        made->isPreserveAspect(true);
        KeepAspect(*made, true);
        if (FreeTransformUI* knobs = made->freeTransform()) knobs->TwitterMode();
    }
    // The master scale is a percentage: 150 becomes a ratio of 1.5. This call comes last because
    // it raises the events, and flags set after it would be missing from their records.
    LoadImageObject(materialKey, color, *made, master.scale / PercentMax);
    return made;
}

IdolMaterialObject* NameCardObject::AddIdolMaterial(const std::string& materialKey, const GeneralizedMasterData& master,
                                                    Color color, std::optional<Vector3> position) {
    auto* made = dynamic_cast<IdolMaterialObject*>(AddMaterialObject(IdolMaterialObject::ClassName, master, position));
    if (!made) return nullptr;
    KeepAspect(*made, true);
    LoadImageObject(materialKey, color, *made, master.scale / PercentMax);
    return made;
}

void NameCardObject::LoadImageObject(const std::string& materialKey, Color color, ObjectBase& obj, float ratio) {
    auto* material = dynamic_cast<MaterialObjectBase*>(&obj);
    if (!material) return;
    const std::string key = material->rawTexture();
    // A picture already embedded under the object's key wins over the master material:
    // materialKey, color and ratio are then unused, and both events are raised before returning.
    if (HasUniqueData(key)) {
        auto picture = GetUniqueTexture(key);
        material->SetTexture(picture, key);
        material->ColliderUpdate();
        DefaultMaterialSize(obj, PixelSize(picture));
        RaisePreAdd(obj.UpdateSerizlizeData());
        RaiseAdded(obj.lastSaveSerializeData());
        return;
    }
    // The load may finish after the card or the object is gone, so the callback holds handles and
    // raises the added event only while both still exist.
    Engine::Handle<NameCardObject> self(this);
    Engine::Handle<MaterialObjectBase> held(material);
    material->SetMaterialKeyWithFullSizeImage(materialKey, color, ratio, true, [self, held] {
        NameCardObject* card = self.get();
        MaterialObjectBase* object = held.get();
        if (card && object) card->RaiseAdded(object->lastSaveSerializeData());
    });
    material->ColliderUpdate();
    DefaultMaterialSize(obj, PixelSize(material->texture2D()));
    RaisePreAdd(obj.UpdateSerizlizeData());
}

CommonMaterialObject* NameCardObject::AddCommonMaterial(const Texture& texture, CommonMaterialObject* obj) {
    return dynamic_cast<CommonMaterialObject*>(AddCrop(texture, obj, false));
}

IdolMaterialObject* NameCardObject::AddIdolMaterial(const Texture& texture, IdolMaterialObject* obj) {
    return dynamic_cast<IdolMaterialObject*>(AddCrop(texture, obj, true));
}

MaterialObjectBase* NameCardObject::AddCrop(const Texture& texture, MaterialObjectBase* obj, bool idol) {
    // Here obj is a real object of the card, not a throwaway clone, so it stays in place and is
    // never discarded.
    if (!obj || !texture) return nullptr;
    auto* made = dynamic_cast<MaterialObjectBase*>(Add(static_cast<ObjectBase*>(obj)));
    Engine::RectTransform* root = currentBase();
    if (!made || !root) return made;
    made->node().SetParent(&root->node());
    made->SetTexture(texture, "");
    made->rectTransform().localPosition({0, 0, 0});
    // An idol crop keeps the source's editing flags and aspect; a common one is free.
    if (!idol) {
        made->isMasterEditable(false);
        made->isPreserveAspect(false);
    }
    KeepAspect(*made, idol);
    // The copy came with the source's box; it now takes the crop's size, so a 120 x 80 crop is
    // shown undistorted.
    made->rectTransform().sizeDelta(PixelSize(texture));
    made->ColliderUpdate();
    DefaultMaterialSize(*made, PixelSize(obj->texture2D()));
    made->masterID(obj->masterID());
    made->masterKind(obj->masterKind());
    if (idol) made->masterViewType(obj->masterViewType());
    // The key is read back from the object after SetTexture, so the object's record and the stored
    // picture name the same key. Stored before the events, so a host handling them finds the
    // picture.
    AddUniqueData(made->rawTexture(), texture);
    RaisePreAdd(made->UpdateSerizlizeData());
    RaiseAdded(made->UpdateSerizlizeData());
    return made;
}

RawImageObject* NameCardObject::AddPhoto(const Texture& texture, std::optional<Vector3> position, bool asQr) {
    auto* clone = dynamic_cast<RawImageObject*>(GenerateFromRefObject(RawImageObject::ClassName, currentBase()));
    if (!clone) return nullptr;
    clone->SetTexture(texture, "");
    clone->rectTransform().sizeDelta(PixelSize(texture));
    KeepAspect(*clone, true);
    Place(*clone, position);
    const std::string key = clone->rawTexture();
    // Has to precede Add, which passes the stored pictures to the factory that rebuilds the photo
    // from its record.
    AddUniqueData(key, texture);
    auto* made = dynamic_cast<RawImageObject*>(Add(static_cast<ObjectBase*>(clone)));
    Discard(clone);
    if (!made) return nullptr;
    // Shows the caller's texture under the clone's key. This also covers a card with no bound
    // record, where AddUniqueData stored nothing for the factory to find.
    made->SetTexture(texture, key);
    made->ColliderUpdate();
    DefaultMaterialSize(*made, PixelSize(made->texture2D()));
    if (asQr) {
        made->isMasterEditable(true);
        KeepAspect(*made, true);
        if (FreeTransformUI* knobs = made->freeTransform()) knobs->TwitterMode();
    }
    // After the QR settings, so that both records describe the object as it stands.
    RaisePreAdd(made->UpdateSerizlizeData());
    RaiseAdded(made->UpdateSerizlizeData());
    return made;
}

RawImageObject* NameCardObject::AddRawImage(const Texture& texture, std::optional<Vector3> position) {
    return AddPhoto(texture, position, false);
}

RawImageObject* NameCardObject::AddQRImage(const Texture& texture, std::optional<Vector3> position) {
    return AddPhoto(texture, position, true);
}

// ---- replacing and re-applying

ObjectBase* NameCardObject::Replace(ObjectBase* obj, const RecordPtr& record) {
    Engine::RectTransform* root = currentBase();
    if (!obj || !root) return nullptr;
    // One layer above obj for the moment: with obj at 2 the new object gets 3, and destroying obj
    // brings it down to 2, the layer being replaced.
    const int index = obj->node().siblingIndex() + 1;
    const auto* pictures = _currentNameCardData ? &_currentNameCardData->uniqueData : nullptr;
    ObjectBase* made = NameCardObjectHelper::GenerateObject(record, root->node(), _refObject, pictures, index, nullptr);
    _lastGenerateObject = made;
    // A record that builds nothing leaves the old object in place rather than losing it.
    if (made) {
        // From here obj is a dead pointer; callers must go on with the returned object.
        Engine::Node::DestroyImmediate(obj->node());
        isDirty = true;
    }
    ClearFocus();
    return made;
}

ObjectBase* NameCardObject::ResetObject(ObjectBase* obj, const RecordPtr& record, bool unfocus) {
    Engine::RectTransform* root = currentBase();
    if (!obj || !root) return nullptr;
    // Rebuilds the same object in place, so pointers and handles to it stay valid, unlike with
    // Replace.
    obj->Generate(record, &root->node());
    if (auto* image = dynamic_cast<ImageBaseObject*>(obj)) {
        const std::string key = image->rawTexture();
        // Generate is not given the embedded pictures, so one belonging to the object's key is put
        // back here.
        if (HasUniqueData(key)) image->SetTexture(GetUniqueTexture(key), key);
    }
    isDirty = true;
    if (unfocus) ClearFocus();
    return obj;
}

// ---- embedded pictures

bool NameCardObject::HasUniqueData(const std::string& key) const {
    // An entry whose data is empty does not count as a stored picture.
    if (key.empty() || !_currentNameCardData) return false;
    const auto& entries = _currentNameCardData->uniqueData;
    return std::any_of(entries.begin(), entries.end(),
                       [&](const auto& entry) { return entry && entry->key == key && !entry->data.empty(); });
}

NameCardObject::Texture NameCardObject::GetUniqueTexture(const std::string& key) const {
    Texture texture;
    if (_currentNameCardData && !key.empty())
        for (const auto& entry : _currentNameCardData->uniqueData)
            if (entry && entry->key == key) {
                texture = Model::Data::CardPicture::Decode(entry->data);
                break;
            }
    // Reached without a record, without a matching entry, or when decoding gives nothing. Callers
    // therefore never receive null.
    if (!texture) texture = std::make_shared<Engine::Texture2D>(1, 1);
    // Clamping keeps filtering at the border from blending in pixels of the opposite edge.
    texture->wrapMode(Engine::TextureWrapMode::Clamp);
    return texture;
}

void NameCardObject::AddUniqueData(const std::string& key, const Texture& texture) {
    // An entry without a key would never match an object.
    if (!_currentNameCardData || key.empty() || !texture || HasUniqueData(key)) return;
    // Past the HasUniqueData check, so a picture already stored under the key is kept and not
    // encoded again.
    auto entry = std::make_shared<Model::Data::NameCard::NameCardSaveData::UniqueData>();
    entry->key = key;
    entry->data = Engine::Render::EncodePng(*texture);
    _currentNameCardData->uniqueData.push_back(std::move(entry));
}

} // namespace Quor
