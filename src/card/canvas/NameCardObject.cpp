/*
 * Builds and runs the live card. SetUp binds a record, sizes the areas, recreates the objects of
 * both sides from the stored layout and shows one side; GetNameCardSerializeDataObject goes the
 * other way, from live objects back to the layout. In between, objects report focus and clicks
 * here, and OnUpdate compares the focused object with a baseline on release to set isDirty. The
 * shown side is not stored separately but read from side A's active flag, which the QR passes rely
 * on when they swap sides. Long-running routines reach the card through handles, as it may be
 * destroyed meanwhile.
 */
#include "card/canvas/NameCardObject.h"

#include "card/canvas/CreateNameCardHelper.h"
#include "card/canvas/DragAbleUI.h"
#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/MaterialObjectBase.h"
#include "card/canvas/MoveObjectWith2Touch.h"
#include "card/canvas/PinchZoom.h"
#include "card/canvas/RawImageObject.h"
#include "card/canvas/TextObject.h"
#include "content/QuorCommonMaterial.h"
#include "content/QuorIdolMaterial.h"
#include "core/AsyncOperationRunner.h"
#include "core/QrCodeHelper.h"
#include "core/QuorInput.h"
#include "core/RectTransformExtensions.h"
#include "engine/io/Ulid.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/scene/UiBuilder.h"

#include <unordered_set>

namespace Quor {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// One table for the whole program, created on the first call and returned by reference, so a hook
// set anywhere applies to all cards.
LiveCardHooks& LiveCardHooks::hooks() {
    static LiveCardHooks table;
    return table;
}

namespace {

const Color Paper{1, 1, 1, 1};
const Color SafeGuideColor{0.85f, 0.85f, 0.9f, 0.35f};
const Color BaseGuideColor{0.7f, 0.75f, 0.9f, 0.2f};
const Color Clear{0, 0, 0, 0};

void Size(Engine::Image* image, Vector2 size) {
    if (image) image->rectTransform().sizeDelta(size);
}
void SetActive(Engine::RectTransform* root, bool active) {
    if (root) root->node().SetActive(active);
}
void DestroyChildren(Engine::RectTransform* root) {
    if (!root) return;
    // A copy of the list, because DestroyImmediate removes children from the node while the loop
    // runs.
    const auto children = root->node().children();
    for (const auto& child : children) Engine::Node::DestroyImmediate(*child);
}

// The QR text of a picture; none for no code, no picture or an unreadable one.
Engine::Routine CoReadQr(std::shared_ptr<Engine::Texture2D> texture, std::shared_ptr<std::optional<std::string>> text) {
    // The same text holder serves a whole pass. Without this reset a photo with no texture or a
    // failed read would inherit the code of the photo before it.
    text->reset();
    if (!texture) co_return;
    auto read = Core::QrCodeHelper::ReadQrAsync(texture);
    co_yield read;
    if (read->success()) *text = read->result();
}

bool IsUlid(const std::string& text) { return Engine::Io::Ulid::Parse(text).has_value(); }

// The photo at index i of the shown side, or null (also when the card is gone).
RawImageObject* PhotoAt(const Engine::Handle<NameCardObject>& card, std::size_t i, bool& past) {
    // Tells two kinds of null apart. With three children, index 3 answers null with past true and
    // ends the pass; a text object at index 1 answers null with past false and is just skipped.
    past = true;
    NameCardObject* c = card.get();
    Engine::RectTransform* root = c ? c->currentBase() : nullptr;
    if (!root || i >= root->node().childCount()) return nullptr;
    past = false;
    return root->node().GetChild(i).GetComponent<RawImageObject>();
}

// One pass over the shown side's photos, one decode at a time; visit answers true to stop.
Engine::Routine CoQrPass(Engine::Handle<NameCardObject> card,
                         std::function<bool(RawImageObject&, const std::optional<std::string>&)> visit) {
    auto text = std::make_shared<std::optional<std::string>>();
    for (std::size_t i = 0;; ++i) {
        bool past = false;
        RawImageObject* photo = PhotoAt(card, i, past);
        if (past) co_return;
        if (!photo) continue;
        // Decoding suspends the routine, and the photo may be destroyed in that time, so it is
        // held by handle and checked before visit sees it.
        Engine::Handle<RawImageObject> held(photo);
        co_yield CoReadQr(photo->texture2D(), text);
        // visit is also called when no code was read, with an empty optional; CoCheckUseRawImage
        // depends on that to count ordinary pictures.
        if (RawImageObject* still = held.get(); still && visit(*still, *text)) co_return;
    }
}

Engine::Routine CoOverrideQr(Engine::Handle<NameCardObject> card, std::string cardId, bool hasBack,
                             std::function<void()> onComplete) {
    // Made at the first match, shared by every later one of this call.
    auto qr = std::make_shared<std::shared_ptr<Engine::Texture2D>>();
    auto visit = [cardId, qr](RawImageObject& photo, const std::optional<std::string>& text) {
        // A picture of another card's id is a leftover of an earlier registration of this canvas.
        const bool replace = text && (*text == NameCardObject::QR_CODE_DUMMY || (*text != cardId && IsUlid(*text)));
        // For card id X, the dummy text and any other valid ULID are replaced, while X itself, a
        // web address or a photo without a code stays as it is.
        if (replace) {
            if (!*qr)
                *qr = Core::QrCodeHelper::CreateTexture(cardId, Color::black(), true, NameCardObject::QrSize,
                                                        NameCardObject::QrSize);
            photo.texture2D(*qr);
        }
        return false;
    };
    co_yield CoQrPass(card, visit);
    if (hasBack) {
        // The second pass reads whatever side is shown, hence the swap. It is not undone here, so
        // with hasBack the card ends on the side opposite to where it began.
        if (NameCardObject* c = card.get()) c->Swap();
        co_yield CoQrPass(card, visit);
    }
    // A card destroyed on the way gets no completion call, so onComplete cannot serve as a cleanup
    // step.
    if (card && onComplete) onComplete();
}

Engine::Routine CoCheckUseRawImage(Engine::Handle<NameCardObject> card, std::string cardId, bool hasBack,
                                   std::function<void(bool, bool)> onComplete) {
    auto useQR = std::make_shared<bool>(false);
    auto useLocalImg = std::make_shared<bool>(false);
    // A photo counts as the card's QR only for the dummy text or its own id; everything else,
    // another code or none, counts as a local image. A card with its own QR and one plain photo
    // sets both flags.
    auto visit = [cardId, useQR, useLocalImg](RawImageObject&, const std::optional<std::string>& text) {
        if (text && (*text == NameCardObject::QR_CODE_DUMMY || *text == cardId))
            *useQR = true;
        else
            *useLocalImg = true;
        // Once both flags are set no further photo can change the answer, so the pass stops and
        // saves the remaining decodes.
        return *useQR && *useLocalImg;
    };
    co_yield CoQrPass(card, visit);
    // The other side is read only while an answer is still open. As the swap is skipped otherwise,
    // the side shown afterwards depends on what was found.
    if (hasBack && !(*useQR && *useLocalImg)) {
        if (NameCardObject* c = card.get()) c->Swap();
        co_yield CoQrPass(card, visit);
    }
    if (card && onComplete) onComplete(*useQR, *useLocalImg);
}

} // namespace

// ---- template

NameCardObject& NameCardObject::BuildTemplate(Engine::Node& root) {
    Engine::Scene::CreationBatch batch(root.scene());
    Engine::UiBuilder card(root);
    // A starting size; SetUp replaces it with the size of the record it binds.
    card.Size(1364, 868);

    // Below the side roots: it takes touches only where they let them through (edit mode).
    Engine::UiBuilder longPress = card.Child("LongPressChangeBgColor").Size(SideRootSize, SideRootSize);
    // Transparent, yet still an image that can receive touches.
    longPress.Add<Engine::Image>().color(Clear);
    longPress.node().decoration(true);
    longPress.node().SetActive(false);

    auto guide = [&](const char* name, Color color, bool decoration) -> Engine::Image& {
        Engine::UiBuilder g = card.Child(name);
        auto& image = g.Add<Engine::Image>();
        image.color(color);
        // The guides lie over the long-press layer and must not catch touches meant for it.
        image.raycastTarget(false);
        g.node().decoration(decoration);
        return image;
    };
    Engine::Image& bleed = guide("Bleed", Paper, false);
    Engine::Image& safe = guide("Safe", SafeGuideColor, true);
    Engine::Image& base = guide("Base", BaseGuideColor, true);

    auto side = [&](const char* name) -> Engine::RectTransform& {
        Engine::UiBuilder s = card.Child(name).Size(SideRootSize, SideRootSize);
        // The transparent image makes the whole root catch touches. EditMode turns that off for
        // the shown side, which lets them through to the long-press layer.
        s.Add<Engine::Image>().color(Clear);
        return s.rect();
    };
    Engine::RectTransform& front = side("SideA");
    Engine::RectTransform& back = side("SideB");
    back.node().SetActive(false);

    auto& component = root.AddComponent<NameCardObject>();
    component._bleed = &bleed;
    component._safe = &safe;
    component._base = &base;
    component._baseFront = &front;
    component._baseBack = &back;
    component._longPressChangeBgColor = &longPress.node();
    root.AddComponent<CommonUI::PinchZoom>();
    root.AddComponent<MoveObjectWith2Touch>();
    return component;
}

// ---- binding and sides

void NameCardObject::SetCurrentNameCardData(std::shared_ptr<NameCardData> data) {
    _currentNameCardData = std::move(data);
    // The card's own file name overwrites the one in the record. To keep a record's name, pass it
    // to SetCurrentFileName before binding, as CoCaptureCard does. Null unbinds.
    if (_currentNameCardData) _currentNameCardData->fileName = _fileName;
}

// Can be called again on a card in use: the old objects are destroyed and both sides are built
// anew, whichever one is to be shown. A null record, or one without a layout, leaves both sides
// empty.
void NameCardObject::SetUp(std::shared_ptr<NameCardData> data, bool isCreateNameFront) {
    SetCurrentNameCardData(std::move(data));
    if (const NameCardData* record = _currentNameCardData.get()) {
        // Without a record the sizes stay as they were.
        const Vector2 size = record->sizeDelta();
        rectTransform().sizeDelta(size);
        Size(_bleed.get(), size);
        Size(_safe.get(), record->safeAreaSizeDelta());
        Size(_base.get(), record->baseSizeDelta());
    }
    for (Engine::RectTransform* root : {_baseFront.get(), _baseBack.get()})
        if (root) root->sizeDelta({SideRootSize, SideRootSize});

    if (CommonUI::PinchZoom* zoom = pinchZoom()) {
        // The zoom component keeps this callback, so it captures a handle instead of a bare
        // pointer to the card.
        Engine::Handle<NameCardObject> self(this);
        zoom->onScaleChange = [self](float scale) {
            if (NameCardObject* card = self.get()) card->OnZoom(scale);
        };
    }
    if (Engine::Node* layer = _longPressChangeBgColor.get()) layer->SetActive(false);

    // The old objects must be gone before the new ones are generated, or the search for repeated
    // keys below would count them as well.
    DestroyChildren(_baseFront.get());
    DestroyChildren(_baseBack.get());
    if (_currentNameCardData && _currentNameCardData->nameCardSerializeData) {
        // This shared pointer keeps the layout alive while the loops read its records by address.
        auto layout = _currentNameCardData->nameCardSerializeData;
        GenerateSide(&layout->sideAObjectsData(), _baseFront.get());
        GenerateSide(&layout->sideBObjectsData(), _baseBack.get());
        // Runs after both sides exist, because a key must be unique across the card and not just
        // within a side.
        GiveRepeatedKeysNewOnes();
    }
    SetActive(_baseFront.get(), isCreateNameFront);
    SetActive(_baseBack.get(), !isCreateNameFront);

    // Switched off above and on again here, so the layer is active after SetUp in edit mode only.
    if (_isEditMode)
        if (Engine::Node* layer = _longPressChangeBgColor.get()) layer->SetActive(true);
    ClearFocus();
}

void NameCardObject::GenerateSide(const NameCardObjectHelper::Records* records, Engine::RectTransform* root) {
    if (!records || !root) return;
    // Worked out once from the full list of the side's records and then passed to every object
    // generated from it.
    const auto icons = NameCardObjectHelper::GetOptionProfileRelative(records);
    const auto* pictures = _currentNameCardData ? &_currentNameCardData->uniqueData : nullptr;
    // _lastGenerateObject ends up as the result of the last call. Side B is generated after side
    // A, so B's last object wins; if B has no records, A's last object remains. EditMode focuses
    // this one.
    for (const auto& record : *records)
        _lastGenerateObject =
            NameCardObjectHelper::GenerateObject(record, root->node(), _refObject, pictures, std::nullopt, &icons);
}

void NameCardObject::GiveRepeatedKeysNewOnes() {
    // A design from outside may name one key twice; the undo history and the guides find objects
    // by key, so the later object gets a key of its own.
    std::unordered_set<std::int64_t> seen;
    for (ObjectBase* object : GetAllObjects()) {
        // With keys 5, 7, 5 the first two objects keep theirs and the third gets a new key, which
        // joins the set so that later objects are checked against it too.
        if (seen.insert(object->objectRefKey()).second) continue;
        object->objectRefKey(ObjectBase::NewObjectRefKey());
        seen.insert(object->objectRefKey());
    }
}

// Reads the root's own flag, so the answer holds even while the card's node is inactive. Without a
// front root it is false, and currentBase then gives the back.
bool NameCardObject::isShowingFront() const {
    const Engine::RectTransform* front = _baseFront.get();
    return front && front->node().activeSelf();
}

Engine::RectTransform* NameCardObject::currentBase() const {
    return isShowingFront() ? _baseFront.get() : _baseBack.get();
}

const Engine::Node* NameCardObject::SideRootNode(bool sideA, bool includeInactive) const {
    const Engine::RectTransform* root = sideA ? _baseFront.get() : _baseBack.get();
    if (!root || (!includeInactive && !root->node().activeSelf())) return nullptr;
    return &root->node();
}

void NameCardObject::Swap() {
    // Read once before either root changes; reading it again after the first SetActive would give
    // the new state.
    const bool showFront = !isShowingFront();
    SetActive(_baseFront.get(), showFront);
    SetActive(_baseBack.get(), !showFront);
    ClearFocus();
}

void NameCardObject::Front() {
    SetActive(_baseFront.get(), true);
    SetActive(_baseBack.get(), false);
    ClearFocus();
}

void NameCardObject::Back() {
    SetActive(_baseFront.get(), false);
    SetActive(_baseBack.get(), true);
    ClearFocus();
}

void NameCardObject::SwapIfBack() {
    if (!isShowingFront()) Swap();
}

CommonUI::PinchZoom* NameCardObject::pinchZoom() {
    // The flag remembers that the search was made, not that it succeeded, so a card without the
    // component is not searched again, and one added after the first call is not noticed.
    if (!_pinchZoomSearched) {
        _pinchZoomSearched = true;
        _pinchZoom = GetComponent<CommonUI::PinchZoom>();
    }
    return _pinchZoom.get();
}

// ---- focus and events

void NameCardObject::OnObjectFocus(ObjectBase* r, bool isFirst) {
    LiveCardHooks::hooks().closeMaterialPicker();
    ObjectBase* current = _currentFocusObject.get();
    // Focus moves from one object to another, so a drag or knob movement still running on the old
    // one is stopped.
    if (r && current && r != current) {
        if (CommonUI::DragAbleUI* drag = current->dragableUI()) drag->StopDrag();
        if (FreeTransformUI* knobs = current->freeTransform()) knobs->StopDrag();
    }
    const bool changed = current != r;
    _currentFocusObject = r;
    if (changed) {
        // The old baseline describes another object. It is cleared and filled from the newly
        // focused one, so OnUpdate does not take the change of focus for an edit.
        _releaseBaseline.reset();
        if (r) r->IsChangedFromLastCheck(_releaseBaseline);
    }
    if (!r) {
        // Called on each request to clear focus, even when nothing was focused before.
        if (_onUnFocus) _onUnFocus();
    } else if (changed || isFirst) {
        // isFirst makes the callback fire again for an object that already has focus; otherwise it
        // fires on a change only.
        if (_onFocus) _onFocus(r);
    }
    for (ObjectBase* object : GetSideObjects<ObjectBase>(isShowingFront(), false)) object->UnFocus();
}

void NameCardObject::OnObjectClick(ObjectBase&) {
    // The listener gets the focused object, not the clicked one passed in, so focus has to be set
    // before the click is reported. The double click and long press work the same way.
    if (_onObjectClick) _onObjectClick(currentFocusObject());
}

void NameCardObject::OnObjectDoubleClick(ObjectBase&) {
    if (_onObjectDoubleClick) _onObjectDoubleClick(currentFocusObject());
}

void NameCardObject::OnObjectLongPress(ObjectBase&) {
    if (_onObjectLongOress) _onObjectLongOress(currentFocusObject());
}

void NameCardObject::OnUpdate() {
    // Comparing on release means a drag is judged once, at its end, and not in each frame.
    if (!QuorInput::IsAnyMouseUp() || !_releaseBaseline) return;
    ObjectBase* focused = currentFocusObject();
    if (!focused) return;
    RecordPtr now;
    focused->IsChangedFromLastCheck(now);
    // An object dragged from x 10 to x 40 and released marks the card dirty; a tap that changes
    // nothing does not. The flag is only ever raised here.
    if (!now->Equals(_releaseBaseline.get())) isDirty = true;
    // The next release is compared with this state, not with the state at focus.
    _releaseBaseline = std::move(now);
}

// ---- queries

LiveCardObjects<CommonMaterialObject> NameCardObject::GetAlCommonMaterialObjects() const {
    return GetObjects<CommonMaterialObject>(true);
}

ObjectBase* NameCardObject::GetObjectByRefKey(std::int64_t key) const {
    // Zero and negative keys stand for no object, so they never match.
    if (key <= 0) return nullptr;
    for (ObjectBase* object : GetAllObjects())
        if (object->objectRefKey() == key) return object;
    return nullptr;
}

std::vector<ImageBaseObject*> NameCardObject::GetAllUniqueImages() const {
    std::vector<ImageBaseObject*> images;
    // Despite the name, repeats are kept: two objects with the same raw texture both appear.
    // Images with an empty name are left out.
    for (ImageBaseObject* image : GetObjects<ImageBaseObject>(true))
        if (!image->rawTexture().empty()) images.push_back(image);
    return images;
}

std::vector<std::string> NameCardObject::GetDataList(bool sideA) const {
    std::vector<std::string> texts;
    for (ObjectBase* object : GetSideObjects<ObjectBase>(sideA, false)) texts.push_back(object->GenerateJson());
    return texts;
}

std::shared_ptr<Model::Data::NameCardSerializeData> NameCardObject::GetNameCardSerializeDataObject() {
    std::shared_ptr<Model::Data::NameCardSerializeData> layout;
    if (_currentNameCardData) {
        // With a bound record the result is the record's own layout, created if missing, so this
        // call overwrites what the record held. Without one, a separate layout is returned.
        if (!_currentNameCardData->nameCardSerializeData)
            _currentNameCardData->nameCardSerializeData = std::make_shared<Model::Data::NameCardSerializeData>();
        layout = _currentNameCardData->nameCardSerializeData;
    } else {
        layout = std::make_shared<Model::Data::NameCardSerializeData>();
    }
    layout->ApplySideADataArr(GetDataList(true));
    layout->ApplySideBDataArr(GetDataList(false));
    return layout;
}

std::vector<std::string> NameCardObject::GetUsingInCardTexts() const {
    std::vector<std::string> texts;
    for (TextObject* text : GetObjects<TextObject>(true)) texts.push_back(text->text());
    return texts;
}

std::vector<std::shared_ptr<Model::Data::MycardCorvContentDataData>> NameCardObject::FindUseCorvContents() const {
    using Model::Data::MasterDataManager;
    std::vector<std::shared_ptr<Model::Data::MycardCorvContentDataData>> contents;
    for (IdolMaterialObject* object : GetObjects<IdolMaterialObject>(false)) {
        auto material = QuorIdolMaterial::Instance().GetIdolMaterialByKey(object->materialKey());
        // An object whose key is not found in the material catalogue adds no entry. The others add
        // one each, so a material used twice is listed twice.
        if (!material) continue;
        // Stays 0 when the material has no positive idol id, the idol list is not available or no
        // idol matches.
        std::int32_t gameTitle = 0;
        if (const std::int32_t idolId = material->GetIdolId(); idolId > 0)
            if (auto idols = MasterDataManager::idols())
                for (const auto& idol : *idols)
                    if (idol && idol->id == idolId) {
                        gameTitle = idol->gameTitlesType;
                        break;
                    }
        auto entry = std::make_shared<Model::Data::MycardCorvContentDataData>();
        entry->kind = Model::Data::QuorIdolMaterialSaveData::GetKindFromMaterialType(material->materialType());
        entry->id = material->materialId();
        entry->gameTitleId = gameTitle;
        contents.push_back(std::move(entry));
    }
    return contents;
}

std::vector<std::shared_ptr<Model::Data::MycardGeneralContentDataData>> NameCardObject::FindUseGeneralContents() const {
    std::vector<std::shared_ptr<Model::Data::MycardGeneralContentDataData>> contents;
    for (CommonMaterialObject* object : GetObjects<CommonMaterialObject>(false)) {
        auto material = QuorCommonMaterial::Instance().GetCommonMaterialByKey(object->materialKey());
        // As for idol materials, an unknown key is skipped and repeats are kept.
        if (!material) continue;
        auto entry = std::make_shared<Model::Data::MycardGeneralContentDataData>();
        entry->kind = Model::Data::QuorCommonMaterialSaveData::GetKindFromMaterialType(material->materialType());
        entry->id = material->materialId();
        contents.push_back(std::move(entry));
    }
    return contents;
}

// ---- QR codes

void NameCardObject::OverrideQrAsync(const std::string& cardId, bool hasBack, std::function<void()> onComplete) {
    // Returns before the photos are read; the end is reported through onComplete.
    AsyncOperationRunner::Run(
        CoOverrideQr(Engine::Handle<NameCardObject>(this), cardId, hasBack, std::move(onComplete)));
}

void NameCardObject::CheckUseRawImage(const std::string& cardId, bool hasBack,
                                      std::function<void(bool useQR, bool useLocalImg)> onComplete) {
    AsyncOperationRunner::Run(
        CoCheckUseRawImage(Engine::Handle<NameCardObject>(this), cardId, hasBack, std::move(onComplete)));
}

// ---- edit mode and zoom

void NameCardObject::EditMode(bool lockNameCard, std::function<void()> onComplete) {
    // Also read by SetUp, which then keeps the long-press layer active when the card is rebuilt.
    _isEditMode = true;
    if (Engine::Node* layer = _longPressChangeBgColor.get()) layer->SetActive(true);
    if (Engine::RectTransform* root = currentBase())
        if (auto* image = root->node().GetComponent<Engine::Image>()) image->raycastTarget(false);
    // Focus is assigned directly, without OnObjectFocus, so _onFocus does not fire and the release
    // baseline is left as it was.
    _currentFocusObject = _lastGenerateObject;
    if (lockNameCard) {
        // Both the zoom and the two-finger move are switched off, so the card itself stays put
        // while the object is edited.
        if (CommonUI::PinchZoom* zoom = pinchZoom()) zoom->enabled(false);
        if (auto* pan = GetComponent<MoveObjectWith2Touch>()) pan->enabled(false);
    }
    if (ObjectBase* focused = currentFocusObject())
        if (CommonUI::DragAbleUI* drag = focused->dragableUI()) drag->enabled(false);
    CreateNameCardHelper helper(*this);
    helper.ArrangeVertical();
    helper.ArrangeHorizontal();
    helper.ResetRotation();
    helper.ResetContentScale();
    StartTask(CoEditMode(std::move(onComplete)));
}

Engine::Routine NameCardObject::CoEditMode(std::function<void()> onComplete) {
    // The scaling waits for the end of the frame, after the changes the helper has just made.
    co_yield Engine::WaitForEndOfFrame{};
    if (ObjectBase* last = _lastGenerateObject.get()) {
        RectTransformExtensions::ScaleMaximumToScreen(
            rectTransform(), last->rectTransform(), EditPaddingWidthRate * static_cast<float>(Engine::Screen::width()),
            EditPaddingHeightRate * static_cast<float>(Engine::Screen::height()));
        // The scaling moved the card under the knobs, so they are placed again.
        if (ObjectBase* focused = currentFocusObject()) focused->UpdateKnob();
    }
    // Called even when there was no object to fit, so the caller can rely on it as long as the
    // routine runs through.
    if (onComplete) onComplete();
}

void NameCardObject::OnZoom(float) {
    // The scale value is not needed; a zoom just means the focused object's knobs have to be
    // updated.
    if (ObjectBase* focused = currentFocusObject()) focused->UpdateKnob();
}

void NameCardObject::ZoomNameCardToMatchScreenHeight(Vector3 zoom) {
    // x and y are set outright, while z is added to 1: a zoom of (2, 2, 0) gives the scale (2, 2,
    // 1).
    rectTransform().localScale({zoom.x, zoom.y, 1 + zoom.z});
}

// ---- the record taken by NameCardSaveData

std::vector<NameCardObject::Picture> NameCardObject::PicturesToSave() {
    std::vector<Picture> pictures;
    // The texture is passed on as it is and can be null for a picture that has not loaded; a name
    // used by two objects gives two entries.
    for (ImageBaseObject* image : GetAllUniqueImages()) pictures.push_back({image->rawTexture(), image->texture2D()});
    return pictures;
}

void NameCardObject::ClearOptionProfileIcons() {
    for (CommonMaterialObject* icon : GetAlCommonMaterialObjects()) icon->SetOptionProfileIcon(false);
}

void NameCardObject::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_bleed);
    v(_safe);
    v(_base);
    v(_baseFront);
    v(_baseBack);
    v(_longPressChangeBgColor);
    v(_lastGenerateObject);
    v(_pinchZoom);
    v(_currentFocusObject);
}

} // namespace Quor
