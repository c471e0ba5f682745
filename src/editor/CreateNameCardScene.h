#pragma once
// CreateNameCardScene: the card editor page. It edits one canvas on the live card: a footer of
// add-object buttons, a right menu of editing commands (end, manual, side, stacking order, grid,
// copy, delete, undo, redo), two toasts, a grid overlay and, while an object has focus, a side
// menu for the object's kind. The page always starts on side A without focus; a side without any
// text object gets the copyright notice. Undo and redo are the undo component's, per side.

#include "api/records/ProfileRecords.h"
#include "card/records/NameCardData.h"
#include "editor/CreateNameCardUndoRedoCompo.h"
#include "editor/tools/IdolIconPopup.h"
#include "editor/tools/MaterialObjectPickerWindow.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Event.h"
#include "engine/tween/Sequence.h"
#include "ui/PageScene.h"
#include "ui/SideMenuBase.h"
#include "ui/SideMenuWindow.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CommonButton;
class ScreenInfo;
namespace Engine {
class Button;
class TextLabel;
} // namespace Engine
namespace Quor {
class NameCardObject;
class ObjectBase;
class ImageBaseObject;
class TextObject;
class ObjectsDisposition;
class CreateNameCardHelper;
namespace CommonUI {
class PinchZoom;
}
} // namespace Quor

class CreateNameCardScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "CreateNameCardScene";
    static void BuildTemplate(Engine::Node& root);

    using NameCardData = Quor::Model::Data::NameCardData;
    using ProfileInfoData = Quor::Model::Data::ProfileInfoData;
    using History = CreateNameCardUndoRedoCompo::History;
    using Texture = std::shared_ptr<Engine::Texture2D>;
    using MaterialMenuResult = Quor::EditorTools::MaterialMenuResult;

    static constexpr const char* StartLogName = "start-creating-card";
    static constexpr const char* PickerTitle = "Select Image";
    static constexpr const char* PickedFileName = "picked_image";
    static constexpr float StartZoomScale = 0.75438595f;
    static constexpr double SwapHalfTime = 0.15;
    static constexpr double ImageLoadTapLock = 5;
    static constexpr Engine::Vector2 CopyRightLandscape{500, -300};
    static constexpr Engine::Vector2 CopyRightPortrait{260, -560};
    // The manual's pages, in order.
    static const std::vector<std::string>& ManualImages();

    struct SceneParam : BaseSceneParam {
        std::shared_ptr<NameCardData> nameCardData;
        std::shared_ptr<ProfileInfoData> profile;
        std::vector<std::shared_ptr<History>> undoRedoStacks; // side A, side B; empty: new histories
        bool isCardReachLimit = false;
        bool isOpenFromCreateCardSetting = false;
        bool isNewDesign = false;
        int useProfileIndex = 0;
    };

    // Which side menu the last focus opened (none: no menu).
    enum class SideMenuKind { None, Icon, Restriction, Crop, IdolColorIcon, IdolMonochroIcon, IdolIcon, Text };

    // Opens the editor on a local canvas slot as its confirmation does: behind the loading
    // shield asks the own-card count, then shows the slot's canvas; a failed count opens nothing.
    static void OpenFromLocalSlot(const std::string& fileName);

    // ---- template settings
    Engine::Handle<Quor::NameCardObject> _nameCard;
    Engine::Handle<Engine::Button> _unfocusAllButton;
    Engine::Handle<Engine::Button> _unfocusCardFrontButton;
    Engine::Handle<Engine::Button> _unfocusCardBackButton;
    Engine::Handle<Quor::CommonUI::PinchZoom> _pinchZoom;
    Engine::Handle<ScreenInfo> _screenInfoCenter;
    Engine::Handle<ScreenInfo> _screenInfoTop;
    Engine::Handle<Engine::Node> _footerMenuObj;
    Engine::Handle<CommonButton> _idolBtn, _loadLocalImageBtn, _commonIconBtn, _qrBtn, _textBtn;
    Engine::Handle<Engine::RectTransform> _rightMenuObj;
    Engine::Handle<CommonButton> _saveNameCardBtn, _manualBtn, _reverseBtn, _depthBtn, _gridBtn, _copyPastBtn,
        _trashBtn;
    Engine::Handle<CreateNameCardUndoRedoCompo> _undoRedo;
    Engine::Handle<Quor::ObjectsDisposition> _objectsDisposition;
    Engine::Handle<Engine::Node> _gridImageObj;

    // ---- page settings
    std::optional<Bgm> startBGMSound() const override { return Bgm::bgm_003; }
    bool _showLoadingScreenOnChange() const override { return true; }
    bool _showTapEffect() const override { return false; }
    bool triggerGC() const override { return true; }
    bool useMultiTounch() const override { return true; }

    // ---- life cycle
    void Init() override;
    void InitAsync(std::function<void()> onComplete) override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void PrepareChangeScene(std::function<void()> onComplete) override;
    void BackScene() override;

    // ---- operations
    void FirstFocus(Quor::ObjectBase* obj);
    void SwapCard(bool isFront);
    void OnChangeToCropImageScene(Texture texture, Quor::ImageBaseObject* refImageObj);
    void MenuParamUpdate(bool isLock);
    void OnShowObjectLockToast();
    void OnObjectUnFocus();
    void OnClosedSideMenu();
    void OnObjectForcedUnFocus();
    void OnObjectFocus(Quor::ObjectBase* obj);
    // The two-level menu of a text object; the copyright notice opens none.
    void OnTextObjectFocus(Quor::TextObject* o);
    // The side menus of the image kinds: common materials, restricted objects (QR codes, editable
    // icons), photos, coloured and monochrome idol logos and signs, other idol materials.
    void OnIconObjectFocus(Quor::ImageBaseObject* o);
    void OnRestrictionObjectForcus(Quor::ImageBaseObject* o);
    void OnCropObjectFocus(Quor::ImageBaseObject* o);
    void OnIdolColorIconObjectFocus(Quor::ImageBaseObject* o);
    void OnIdolMonochroIconObjectFocus(Quor::ImageBaseObject* o);
    void OnIdolIconObjectFocus(Quor::ImageBaseObject* o);
    // Replaces a material object's illustration by another idol illustration, as one undoable
    // change. The illustrations' side menu offers it.
    void OnClickChangeIdolIllustration(Quor::ImageBaseObject* targetObj);
    int textSelectIndex() const { return _textSelectIndex; }
    void OnLongPress(Quor::ObjectBase* obj);
    void OnDoubleClick(Quor::ObjectBase*) {}
    void OnObjectDelete();
    void SaveToMyNameCard();
    void CheckAndAddCopyRightObject(bool isSideA);

    void OnClickAddIdolMaterial();
    void OnClickAddCommonMaterial();
    // The two-step idol illustration picker: the idol, then the idol group of the material picker.
    void SelectIdolIllustration(IdolIconPopup::HistoryType type, std::string panelTitle,
                                MaterialObjectPickerWindow::OnDropOnArea onSelected,
                                std::function<void()> onPickerClose, bool unfocus);
    void OnIdolMaterialDropped(Engine::Node& element, std::optional<Engine::Vector3> position);
    void OnCommonMaterialDropped(Engine::Node& element, std::optional<Engine::Vector3> position);
    void OnClickTextMenu();
    void OnClickAddQrImage();
    void OnClickAddRawImage();
    // The picker's answer: the path of the picked copy.
    void OnImagePicked(const std::string& path);
    void OnClickManual();
    void OnClickGridOnOff();
    void OnDepthClick();
    // The texture fitted into the largest texture size (products truncated); the input itself
    // when it fits.
    static Texture FitToMaxTextureSize(const Texture& texture);

    // ---- what the page keeps
    const std::shared_ptr<NameCardData>& nameCardData() const { return _nameCardData; }
    const std::shared_ptr<ProfileInfoData>& profile() const { return _profile; }
    bool isShowSideA() const { return _isShowSideA; }
    bool isCardReachLimit() const { return _isCardReachLimit; }
    const std::vector<Quor::SideMenuBase::Lv1Param>& lv1Param() const { return _lv1Param; }
    SideMenuKind lastSideMenu() const { return _lastSideMenu; }
    const std::shared_ptr<MaterialMenuResult>& materialMenuResult() const { return _materialMenuResult; }
    // A photo load waiting for its texture.
    bool isLoadingImage() const { return _isLoadingImage; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnDestroyed() override;

private:
    void InitImagePicker();
    void WireControls();
    void CloseAddMenus();
    void OpenImageSideMenu(Quor::ImageBaseObject& o, SideMenuKind kind);
    void OpenSideMenu(std::vector<SideMenuWindow::Lv2Tuple> lv2);
    void OnClickLock(Quor::ObjectBase* obj);
    // The text menu's level-1 buttons, enabled unless the text is locked.
    void SetTextMenuLevel1(Quor::TextObject& o);
    Engine::Routine CoLoadImage(std::string path);

    std::shared_ptr<NameCardData> _nameCardData;
    std::shared_ptr<ProfileInfoData> _profile;
    bool _isCardReachLimit = false;
    bool _isOpenFromCreateCardSetting = false;
    bool _isNewDesign = false;
    int _useProfileIndex = 0;
    bool _isShowSideA = true;
    std::shared_ptr<Engine::Sequence> _swapSq;
    std::unique_ptr<Quor::CreateNameCardHelper> _nameCardHelper;
    std::vector<Quor::SideMenuBase::Lv1Param> _lv1Param;
    int _textSelectIndex = 0;
    std::shared_ptr<MaterialMenuResult> _materialMenuResult = std::make_shared<MaterialMenuResult>();
    SideMenuKind _lastSideMenu = SideMenuKind::None;
    bool _isLoadingImage = false;
    std::vector<Engine::Subscription> _subscriptions;
};
