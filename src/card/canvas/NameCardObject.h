#pragma once
// NameCardObject: the live card. A card-sized rectangle with its bleed, safe and base guides and
// two side roots, side A (the front) and side B (the back), exactly one of them shown; the
// objects of a side are the direct children of its root, the first child the bottom layer. The
// card is built from an editing record through the object factory and written back into it; it
// keeps the focused object and tells its host (the editor, the finalising page, the crop window,
// the capture object) of focus, taps, long presses and added objects. Adding, copying and
// replacing objects and the store of embedded pictures are in NameCardObjectAdd.cpp.
//
// The template builder is the one card every host places; hosts set overlapCheckRecttransform
// of the zoom and the two-finger pan themselves.

#include "api/records/MycardRecords.h"
#include "card/canvas/NameCardObjectHelper.h"
#include "card/canvas/NameCardObjectSlots.h"
#include "card/canvas/ObjectBase.h"
#include "card/model/NameCardManager.h"
#include "card/records/NameCardData.h"
#include "card/records/NameCardSaveData.h"
#include "content/MasterDataManager.h"
#include "core/AsyncOperation.h"
#include "core/BaseScript.h"
#include "core/Hook.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class MoveObjectWith2Touch;

namespace Engine {
class Camera;
}
namespace Quor::Model::Data {
class ProfileInfoData;
}

namespace Quor {

namespace CommonUI {
class PinchZoom;
}
class TextObject;
class ImageBaseObject;
class MaterialObjectBase;
class CommonMaterialObject;
class IdolMaterialObject;
class RawImageObject;

// What the live card asks of the editor tools above it; the composition root fills it.
struct LiveCardHooks {
    // Closes the material picker window when it is open.
    Core::Hook<void()> closeMaterialPicker{"LiveCardHooks.closeMaterialPicker"};

    static LiveCardHooks& hooks();
};

// The objects of one or two side roots, in layer order, looked up while iterating: no list is
// built, and children added or removed meanwhile are seen as they stand.
template <class T>
class LiveCardObjects {
public:
    struct End {};
    class Iterator {
    public:
        T* operator*() const { return _current; }
        Iterator& operator++() {
            ++_index;
            Settle();
            return *this;
        }
        bool operator==(End) const { return _current == nullptr; }

    private:
        friend class LiveCardObjects;
        Iterator(const LiveCardObjects& range) : _range(&range) { Settle(); }
        void Settle() {
            _current = nullptr;
            for (; _side < 2; ++_side, _index = 0) {
                const Engine::Node* root = _range->_roots[_side];
                for (; root && _index < root->childCount(); ++_index) {
                    const Engine::Node& child = root->GetChild(_index);
                    if (child.destroyed() || (!_range->_includeInactive && !child.activeSelf())) continue;
                    if (T* found = child.GetComponent<T>()) {
                        _current = found;
                        return;
                    }
                }
            }
        }
        const LiveCardObjects* _range;
        int _side = 0;
        std::size_t _index = 0;
        T* _current = nullptr;
    };

    LiveCardObjects(const Engine::Node* first, const Engine::Node* second, bool includeInactive)
        : _roots{first, second}, _includeInactive(includeInactive) {}
    Iterator begin() const { return Iterator(*this); }
    End end() const { return {}; }
    bool empty() const { return begin() == end(); }

private:
    const Engine::Node* _roots[2];
    bool _includeInactive;
};

// The static slot helpers come from NameCardObjectSlots, so callers spell them NameCardObject::X.
class NameCardObject : public BaseScript,
                       public NameCardObjectSlots,
                       public ObjectBase::ILiveCard,
                       public Model::Data::NameCard::NameCardSaveData::LiveCard {
public:
    using NameCardData = Model::Data::NameCardData;
    using Record = Model::Data::NameCardObjectSerializeData;
    using RecordPtr = std::shared_ptr<Record>;
    using Texture = std::shared_ptr<Engine::Texture2D>;
    using GeneralizedMasterData = Model::Data::MasterDataManager::GeneralizedMasterData;

    static constexpr const char* QR_CODE_DUMMY = "000000";
    static constexpr float PercentMax = 100.0f;
    static constexpr float SideRootSize = 8000;
    static constexpr int QrSize = 256;
    static constexpr float DuplicateOffset = -20;
    static constexpr double DuplicateMoveTime = 0.1;
    static constexpr float EditPaddingWidthRate = 0.25f;
    static constexpr float EditPaddingHeightRate = 0.15f;

    // Which images a capture makes.
    enum class CaptureRequire { Both = 0, Thumbnail = 1, FullSize = 2 };

    // One captured side: the full-size image and the thumbnail, PNG bytes (empty when not made).
    struct CaptureData {
        std::vector<std::uint8_t> fullSize;
        std::vector<std::uint8_t> thumbnail;

        static CaptureData GetDefault() { return {}; }
        friend bool operator==(const CaptureData&, const CaptureData&) = default;
    };
    // Side A, side B (the default record when side B is not captured).
    using CaptureSides = std::pair<CaptureData, CaptureData>;
    using OnSaved = std::function<void(std::string)>;

    static constexpr int CaptureSortingOrder = 30010;
    static constexpr float CaptureZoomHeightFactor = 0.2f;

    // Deletes both sides' full images and thumbnails of cardId, each also from the card cache.
    static void DeleteCard(const std::string& cardId, NameCardManager::SavePathType savePathType) {
        NameCardManager::Delete(cardId, savePathType);
    }

    // Template settings.
    Engine::Handle<Engine::Image> _bleed;
    Engine::Handle<Engine::Image> _safe;
    Engine::Handle<Engine::Image> _base;
    Engine::Handle<Engine::RectTransform> _baseFront;
    Engine::Handle<Engine::RectTransform> _baseBack;
    NameCardObjectHelper::Prototypes _refObject = NameCardObjectHelper::DefaultPrototypes();
    Engine::Handle<Engine::Node> _longPressChangeBgColor;

    // The card on root: the long-press colour layer (off), the bleed, safe and base guides, the
    // side roots, and the zoom and the two-finger pan on the card's own node.
    static NameCardObject& BuildTemplate(Engine::Node& root);

    bool isDirty = false;

    // ---- binding and sides
    void SetCurrentFileName(const NameCardData& data) { _fileName = data.fileName; }
    // Binds the record without rebuilding; the record takes the card's file name.
    void SetCurrentNameCardData(std::shared_ptr<NameCardData> data);
    // Binds the record (the host's, shared) and rebuilds both sides from it.
    void SetUp(std::shared_ptr<NameCardData> data, bool isCreateNameFront = true);
    const std::shared_ptr<NameCardData>& currentNameCardData() const { return _currentNameCardData; }
    const std::string& fileName() const { return _fileName; }
    bool isShowingFront() const;
    Engine::RectTransform* currentBase() const;
    Engine::RectTransform* sideABaseObj() const { return _baseFront.get(); }
    Engine::RectTransform* sideBBaseObj() const { return _baseBack.get(); }
    void Swap();
    void Front();
    void Back();
    void SwapIfBack();
    CommonUI::PinchZoom* pinchZoom();

    // ---- events (a later registration replaces the earlier one)
    void SetOnClick(std::function<void(ObjectBase*)> callback) { _onObjectClick = std::move(callback); }
    void SetOnFocus(std::function<void(ObjectBase*)> callback) { _onFocus = std::move(callback); }
    void SetOnUnFocus(std::function<void()> callback) { _onUnFocus = std::move(callback); }
    void SetOnDoubleClick(std::function<void(ObjectBase*)> callback) { _onObjectDoubleClick = std::move(callback); }
    void SetOnLongPress(std::function<void(ObjectBase*)> callback) { _onObjectLongOress = std::move(callback); }
    void SetObjectPreAddEvent(std::function<void(RecordPtr)> callback) { _onObjectPreAdd = std::move(callback); }
    void SetObjectAddedEvent(std::function<void(RecordPtr)> callback) { _onObjectAdded = std::move(callback); }
    // Run as an object goes in, before any record of it is taken.
    void SetOnObjectInserted(std::function<void()> callback) { _onObjectInserted = std::move(callback); }

    // ---- focus and what the objects report
    ObjectBase* currentFocusObject() const { return _currentFocusObject.get(); }
    // Null clears the focus. A focus event only when the focus changed or isFirst.
    void OnObjectFocus(ObjectBase* object, bool isFirst) override;
    // The gesture events pass the focused object, not their argument.
    void OnObjectClick(ObjectBase& object) override;
    void OnObjectDoubleClick(ObjectBase& object) override;
    void OnObjectLongPress(ObjectBase& object) override;
    Engine::RectTransform* cardRect() override { return &rectTransform(); }
    void SetFocusToLastGenerateObject() { _currentFocusObject = _lastGenerateObject; }
    ObjectBase* lastGenerateObject() const { return _lastGenerateObject.get(); }

    // ---- adding, copying and replacing (NameCardObjectAdd.cpp); all act on the shown side
    ObjectBase* Add(const RecordPtr& record);
    ObjectBase* DuplicateObject(ObjectBase* sourceObj);
    TextObject* AddText(const std::string& text);
    TextObject* AddCopyRight(bool isSideA, Engine::Vector2 pos);
    CommonMaterialObject* AddCommonMaterial(const std::string& materialKey, const GeneralizedMasterData& master,
                                            Engine::Color color, bool isEditable,
                                            std::optional<Engine::Vector3> position = std::nullopt);
    CommonMaterialObject* AddCommonMaterial(const Texture& texture, CommonMaterialObject* obj);
    IdolMaterialObject* AddIdolMaterial(const std::string& materialKey, const GeneralizedMasterData& master,
                                        Engine::Color color, std::optional<Engine::Vector3> position = std::nullopt);
    IdolMaterialObject* AddIdolMaterial(const Texture& texture, IdolMaterialObject* obj);
    RawImageObject* AddRawImage(const Texture& texture, std::optional<Engine::Vector3> position = std::nullopt);
    RawImageObject* AddQRImage(const Texture& texture, std::optional<Engine::Vector3> position = std::nullopt);
    ObjectBase* Replace(ObjectBase* obj, const RecordPtr& record);
    ObjectBase* ResetObject(ObjectBase* obj, const RecordPtr& record, bool unfocus);

    // ---- embedded pictures of the bound record
    bool HasUniqueData(const std::string& key) const;
    // A new 1 x 1 texture, holding the picture stored under the key when there is one.
    Texture GetUniqueTexture(const std::string& key) const;
    void AddUniqueData(const std::string& key, const Texture& texture);

    // ---- queries
    template <class T>
    LiveCardObjects<T> GetSideObjects(bool sideA, bool includeInactive) const {
        const Engine::RectTransform* root = sideA ? _baseFront.get() : _baseBack.get();
        return LiveCardObjects<T>(root ? &root->node() : nullptr, nullptr, includeInactive);
    }
    // Side A's, then side B's; without includeInactive a hidden side is skipped.
    template <class T>
    LiveCardObjects<T> GetObjects(bool includeInactive) const {
        return LiveCardObjects<T>(SideRootNode(true, includeInactive), SideRootNode(false, includeInactive),
                                  includeInactive);
    }
    LiveCardObjects<ObjectBase> GetAllObjects() const { return GetObjects<ObjectBase>(true); }
    LiveCardObjects<CommonMaterialObject> GetAlCommonMaterialObjects() const;
    // Null for a key not above 0 or one no object has.
    ObjectBase* GetObjectByRefKey(std::int64_t key) const;
    std::vector<ImageBaseObject*> GetAllUniqueImages() const;
    // The records of one side's active objects, in layer order.
    std::vector<std::string> GetDataList(bool sideA) const;
    // Writes both sides into the bound record's layout (a new one without a record) and returns it.
    std::shared_ptr<Model::Data::NameCardSerializeData> GetNameCardSerializeDataObject();
    std::vector<std::string> GetUsingInCardTexts() const;
    std::vector<std::shared_ptr<Model::Data::MycardCorvContentDataData>> FindUseCorvContents() const;
    std::vector<std::shared_ptr<Model::Data::MycardGeneralContentDataData>> FindUseGeneralContents() const;

    // ---- QR codes on registration (one decode at a time, off the main thread)
    // Every photo showing the QR code of "000000", or of another card id, shows cardId's code
    // instead (the shown texture only); with hasBack, then the other side. onComplete always runs.
    void OverrideQrAsync(const std::string& cardId, bool hasBack, std::function<void()> onComplete);
    void CheckUseRawImage(const std::string& cardId, bool hasBack,
                          std::function<void(bool useQR, bool useLocalImg)> onComplete);

    // ---- edit mode and zoom
    void EditMode(bool lockNameCard, std::function<void()> onComplete);
    bool isEditMode() const { return _isEditMode; }
    void OnZoom(float scale);
    void ZoomNameCardToMatchScreenHeight(Engine::Vector3 zoom);
    void ResetAllObjectRayCast() { ObjectBase::ResetRaycast(); }

    // ---- capture (NameCardObjectCapture.cpp)
    // Shows side A, then captures it (and side B with hasBack, which stays shown) through a
    // camera of the card's own: the thumbnail only, or both images.
    std::shared_ptr<AsyncOperation<CaptureSides>> CaptureCard(bool hasBack, bool onlyThumbnail);
    std::shared_ptr<AsyncOperation<CaptureSides>> CaptureCard(Engine::Camera& captureCamera, bool hasBack,
                                                              CaptureRequire captureRequireType);
    // The shown side.
    std::shared_ptr<AsyncOperation<CaptureData>> Capture(CaptureRequire captureRequireType,
                                                         Engine::Camera& captureCamera);
    Engine::Routine CoCaptureCard(bool hasBack, CaptureRequire captureRequire, Engine::Handle<Engine::Camera> camera);
    Engine::Routine CoCapture(CaptureRequire captureRequire, Engine::Handle<Engine::Camera> camera);
    // On top of everything with the safe and base guides hidden, or back to normal.
    void SetCanvas(bool forCapture);
    // Fits the bleed into the screen, with hightFactor x the screen height as vertical padding
    // unless fullScreen.
    void ZoomNameCardToMatchScreenHeight(bool fullScreen, float hightFactor);
    bool isCapturing() const { return _isCapturing; }

    // ---- saving into a local slot (NameCardObjectCapture.cpp)
    // Captures the card (side B only when the record exports both sides) behind the screenshot
    // shield and saves it into its slot; "" when the capture or the save failed.
    void SaveCurrentToMyLocalCanvas(const Model::Data::ProfileInfoData* profile, OnSaved onComplete = {});
    // Writes the card into the slot fileName with these images: the canvas with the thumbnails,
    // the full images as the slot's previews. onComplete gets fileName, or "" when fileName is no
    // slot or a write failed (nothing is written for a non-slot name).
    void SaveCurrentToMyLocalCanvas(const std::string& fileName, const Bytes& thumbnailSideA,
                                    const Bytes& thumbnailSideB, const Bytes& fullSideA, const Bytes& fullSideB,
                                    const Model::Data::ProfileInfoData* profile, OnSaved onComplete = {});

    // ---- the record taken by NameCardSaveData
    std::vector<Picture> PicturesToSave() override;
    void ClearOptionProfileIcons() override;
    std::shared_ptr<Model::Data::NameCardSerializeData> WriteLayout() override {
        return GetNameCardSerializeDataObject();
    }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnUpdate() override;

private:
    const Engine::Node* SideRootNode(bool sideA, bool includeInactive) const;
    void GenerateSide(const NameCardObjectHelper::Records* records, Engine::RectTransform* root);
    void GiveRepeatedKeysNewOnes();
    void ClearFocus() { OnObjectFocus(nullptr, false); }
    void RaisePreAdd(const RecordPtr& record) const;
    void RaiseAdded(const RecordPtr& record) const;

    // The private insert: a copy of obj made from its current record one layer above it on the
    // shown side, with a fresh identity; focus cleared.
    ObjectBase* Add(ObjectBase* obj);
    ObjectBase* GenerateFromRefObject(const char* className, Engine::RectTransform* parent);
    // A new material object of the class at the position (the centre when none), with the master row's kind, id
    // and view type.
    ObjectBase* AddMaterialObject(const char* className, const GeneralizedMasterData& master,
                                  std::optional<Engine::Vector3> position);
    void LoadImageObject(const std::string& materialKey, Engine::Color color, ObjectBase& obj, float ratio);
    RawImageObject* AddPhoto(const Texture& texture, std::optional<Engine::Vector3> position, bool asQr);
    // A copy of a material object showing a crop of its picture as a new embedded picture.
    MaterialObjectBase* AddCrop(const Texture& texture, MaterialObjectBase* obj, bool idol);
    Engine::Routine CoEditMode(std::function<void()> onComplete);
    // Runs a capture unless one runs already (that one fails at once).
    template <class T>
    std::shared_ptr<AsyncOperation<T>> StartCapture(Engine::Routine capture);

    bool _isCapturing = false;

    Engine::Handle<ObjectBase> _lastGenerateObject;
    std::function<void(ObjectBase*)> _onObjectClick;
    std::function<void(ObjectBase*)> _onFocus;
    std::function<void()> _onUnFocus;
    std::function<void(ObjectBase*)> _onObjectDoubleClick;
    std::function<void(ObjectBase*)> _onObjectLongOress;
    std::function<void(RecordPtr)> _onObjectPreAdd;
    std::function<void(RecordPtr)> _onObjectAdded;
    std::function<void()> _onObjectInserted;
    bool _isEditMode = false;
    std::shared_ptr<NameCardData> _currentNameCardData;
    std::string _fileName;
    Engine::Handle<CommonUI::PinchZoom> _pinchZoom;
    bool _pinchZoomSearched = false;
    Engine::Handle<ObjectBase> _currentFocusObject;
    // The focused object's record when it took the focus or was last released: a release that
    // changed it marks the card dirty.
    RecordPtr _releaseBaseline;
};

} // namespace Quor
