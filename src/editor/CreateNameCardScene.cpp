/*
 * Runs the card editor page: it loads a design into the card, lets the user add, select, change
 * and delete objects, and hands the result to the edit-end popup. InitWithParameter sets up the
 * history, the card, the profile and the controls, and SceneStart then starts the guides and the
 * zoom. After that the card's events drive the page: focusing an object picks a side menu by the
 * object's type, and the menu entries act through ObjectBaseParameterHelper. Photo picking,
 * cropping and the flip finish later and hold handles, since the page or an object may be gone by
 * then.
 */
#include "editor/CreateNameCardScene.h"

#include "api/services/LoggingService.h"
#include "api/services/MycardService.h"
#include "api/services/Services.h"
#include "app/HomeScene.h"
#include "app/TutorialImagePopup.h"
#include "app/TutorialManager.h"
#include "card/canvas/CreateNameCardHelper.h"
#include "card/canvas/DragRangeSelectObject.h"
#include "card/canvas/DragSelectController.h"
#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/MaterialObjectBase.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/ObjectsDisposition.h"
#include "card/canvas/PinchZoom.h"
#include "card/canvas/RawImageObject.h"
#include "card/canvas/SpriteTextureExtensions.h"
#include "card/canvas/TextObject.h"
#include "card/records/NameCardRecordHooks.h"
#include "content/MasterDataManager.h"
#include "core/AsyncOperationHelper.h"
#include "core/ExClass.h"
#include "core/QrCodeHelper.h"
#include "core/QuorDefines.h"
#include "core/QuorPreferencesTable.h"
#include "core/TextDefines.h"
#include "editor/CreateNameCardEditEndPopup.h"
#include "editor/ExportNameCardScene.h"
#include "editor/LayerChangeMenuWindow.h"
#include "editor/LongPressChangeColorBg.h"
#include "editor/NameCardDesignCautionPopup.h"
#include "editor/ObjectBaseParameterHelper.h"
#include "editor/ScreenInfo.h"
#include "editor/tools/CropImageWindow.h"
#include "editor/tools/IdolIconPopup.h"
#include "editor/tools/MaterialPreviewElementView.h"
#include "engine/device/IPhotoPicker.h"
#include "engine/device/LocalTextureRequest.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "engine/tween/SceneTweens.h"
#include "ui/CommonButton.h"
#include "ui/EventSystemManager.h"
#include "ui/MessagePopup.h"
#include "ui/QuorFont.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"
#include "ui/SideMenuWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using Engine::UiBuilder;
using Engine::Vector2;
using Engine::Vector3;
using Quor::ImageBaseObject;
using Quor::NameCardObject;
using Quor::ObjectBase;
using Quor::ScreenTemplates;
using Quor::TextObject;
using CreateNameCard = TextDefines::CreateNameCard;

namespace {
constexpr float ShieldFade = 0.2f;
constexpr const char* BackToHomeDirty = "保存しないでホームに戻りますか？";
constexpr const char* BackToHome = "ホームに戻りますか？";
} // namespace

const std::vector<std::string>& CreateNameCardScene::ManualImages() {
    // The pages appear in the order of this list, which is not the order of the numbers in the
    // names: manual_E013_05 comes before manual_E013_04.
    static const std::vector<std::string> images{"manual_E013_01",   "manual_E013_02",   "manual_E013_03",
                                                 "tutorial_1.3.0_1", "tutorial_1.3.0_2", "tutorial_1.3.0_3",
                                                 "manual_E013_05",   "tutorial_1.3.0_4", "manual_E013_04"};
    return images;
}

// Asks for the user's card count before loading the slot, because the editor must know at its
// start whether the card limit is reached. The loading shield covers the request and is taken down
// on each way out. When the service is missing, the count fails or the slot does not load, the
// current page simply stays.
void CreateNameCardScene::OpenFromLocalSlot(const std::string& fileName) {
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    auto service = Quor::Services::Services::Get<Quor::Services::MycardService>();
    if (!service) {
        Quor::ShieldManager::HideLoading(ShieldFade);
        return;
    }
    Quor::AsyncOperationHelper::Select(service->GetMycardsCount(), [fileName](const auto& count) {
        Quor::ShieldManager::HideLoading(ShieldFade);
        // The chain ends as a success even when the count failed; the failure stops here and no
        // editor opens.
        if (!count->success() || !count->result()) return Quor::AsyncOperation<>::Success();
        auto param = std::make_shared<SceneParam>();
        param->nameCardData = NameCardObject::Load(fileName, nullptr);
        param->isCardReachLimit = count->result()->reachLimit;
        // Makes SceneStart post the start log for this opening.
        param->isOpenFromCreateCardSetting = true;
        param->isNewDesign = false;
        param->useProfileIndex = 0;
        if (param->nameCardData) sceneManager().ChangeScene<CreateNameCardScene>(param);
        return Quor::AsyncOperation<>::Success();
    });
}

// ---- life cycle

void CreateNameCardScene::Init() {
    PageScene::Init();
    InitImagePicker();
}

void CreateNameCardScene::InitImagePicker() {
    // The picker answers through the callback given with each Show (OnClickAddRawImage).
}

// Holds back the base class's set-up until the list of unusable materials has been answered. The
// shield is hidden even when the page has gone meanwhile, but onComplete is then not called.
void CreateNameCardScene::InitAsync(std::function<void()> onComplete) {
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Handle<CreateNameCardScene> self(this);
    Quor::Model::Data::MasterDataManager::RequestUnusableMaterials([self, onComplete = std::move(onComplete)] {
        Quor::ShieldManager::HideLoading(ShieldFade, 0);
        // The qualified name calls the base version directly. A plain call would come back to this
        // override and request the materials again.
        if (auto* page = self.get()) page->PageScene::InitAsync(onComplete);
    });
}

void CreateNameCardScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) param = std::make_shared<SceneParam>();
    NameCardObject* card = _nameCard.get();
    _isCardReachLimit = param->isCardReachLimit;
    if (auto* undo = _undoRedo.get()) undo->Init(card, param->undoRedoStacks);

    _nameCardData = param->nameCardData ? param->nameCardData : std::make_shared<NameCardData>();
    // The profile given by the caller wins, then the one stored in the design, then an empty one.
    // After this line _profile is not null.
    _profile = param->profile           ? param->profile
               : _nameCardData->profile ? _nameCardData->profile
                                        : std::make_shared<ProfileInfoData>();
    _isOpenFromCreateCardSetting = param->isOpenFromCreateCardSetting;
    _isNewDesign = param->isNewDesign;
    _useProfileIndex = param->useProfileIndex;
    // Cleared in the shared parameter object, so opening the page again with the same object posts
    // no second start log. The page's own copy keeps the value until SceneStart.
    param->isOpenFromCreateCardSetting = false;
    if (!card) return;

    _nameCardHelper = std::make_unique<Quor::CreateNameCardHelper>(*card);
    card->SetCurrentFileName(*_nameCardData);
    card->SetCurrentNameCardData(_nameCardData);
    const bool bothSides = _nameCardData->hasBothSides();
    // The second argument is false only for a two-sided design last shown from the back. A
    // one-sided design with isShowingFront false still gives !(false && true), which is true, so
    // it is set up from the front.
    card->SetUp(_nameCardData, !(bothSides && !_nameCardData->isShowingFront));
    if (auto* reverse = _reverseBtn.get()) reverse->SetButtonEnable(bothSides);
    WireControls();

    // Needs the loaded objects, because a side that has its notice already must not get a second
    // one. The back is looked at only when the design has one.
    CheckAndAddCopyRightObject(true);
    if (bothSides) CheckAndAddCopyRightObject(false);
    // The automatic notice is no edit of the user's: leaving at once loses nothing.
    card->isDirty = false;
    // The editor starts on the front, whatever side the design was saved on. _isShowSideA has to
    // agree with the card, as the reverse button and the back side's tap handler rely on it.
    card->Front();
    _isShowSideA = true;
    if (auto* grid = _gridImageObj.get()) grid->SetActive(false);
}

// Connects the page's buttons and the card's events to the handlers. The card must exist, since
// its setters are called without a check, while a button absent from the template is skipped.
// InitWithParameter calls this after the card's set-up.
void CreateNameCardScene::WireControls() {
    NameCardObject* card = _nameCard.get();
    auto bind = [](const Engine::Handle<CommonButton>& button, const std::string& text, std::function<void()> act) {
        if (auto* b = button.get()) b->SetText(text).SetOnClick(std::move(act));
    };
    bind(_idolBtn, CreateNameCard::footerMenuIdol(), [this] { OnClickAddIdolMaterial(); });
    // The side roots cover the screen around the card, so they take the background's long press too.
    auto* background = _unfocusAllButton ? _unfocusAllButton->node().GetComponent<LongPressChangeColorBg>() : nullptr;
    for (const auto& side : {_unfocusCardFrontButton, _unfocusCardBackButton})
        if (auto* press = side ? side->node().GetComponent<CommonButton>() : nullptr)
            press->SetOnLongPress([colour = Engine::Handle<LongPressChangeColorBg>(background)] {
                if (auto* c = colour.get()) c->OnLongPress();
            });
    bind(_loadLocalImageBtn, CreateNameCard::footerMenuSavedImage(), [this] { OnClickAddRawImage(); });
    bind(_commonIconBtn, CreateNameCard::footerMenuCommon(), [this] { OnClickAddCommonMaterial(); });
    bind(_qrBtn, CreateNameCard::footerMenuQR(), [this] { OnClickAddQrImage(); });
    bind(_textBtn, CreateNameCard::footerMenuText(), [this] { OnClickTextMenu(); });
    bind(_saveNameCardBtn, CreateNameCard::rightMenuSave(), [this] { SaveToMyNameCard(); });
    bind(_manualBtn, CreateNameCard::rightMenuManual(), [this] { OnClickManual(); });
    bind(_reverseBtn, CreateNameCard::rightMenuReverse(), [this] {
        // The flag is turned first and passed on as the wanted side. SwapCard sets it again
        // half-way through the turn, so it ends on the side that is really shown.
        _isShowSideA = !_isShowSideA;
        SwapCard(_isShowSideA);
    });
    bind(_depthBtn, CreateNameCard::rightMenuDepth(), [this] { OnDepthClick(); });
    bind(_gridBtn, CreateNameCard::rightMenuGrid(), [this] { OnClickGridOnOff(); });
    bind(_copyPastBtn, CreateNameCard::rightMenuCopyPast(), [this] {
        if (_nameCardHelper) _nameCardHelper->CopyPast();
    });
    bind(_trashBtn, CreateNameCard::rightMenuTrash(), [this] { OnObjectDelete(); });
    if (auto* undo = _undoRedo.get()) {
        if (auto* b = undo->_undoBtn.get()) b->SetText(CreateNameCard::rightMenuUndo());
        if (auto* b = undo->_redoBtn.get()) b->SetText(CreateNameCard::rightMenuRedo());
    }
    // Nothing is focused yet, and both commands need a focused object. OnObjectFocus enables them.
    if (auto* depth = _depthBtn.get()) depth->SetButtonEnable(false);
    if (auto* copy = _copyPastBtn.get()) copy->SetButtonEnable(false);

    Engine::Handle<CreateNameCardUndoRedoCompo> undo(_undoRedo);
    card->SetOnDoubleClick([this](ObjectBase* obj) { OnDoubleClick(obj); });
    card->SetOnUnFocus([this] { OnObjectForcedUnFocus(); });
    card->SetOnLongPress([this](ObjectBase* obj) { OnLongPress(obj); });
    card->SetOnFocus([this](ObjectBase* obj) { OnObjectFocus(obj); });
    // The card reports an object before and after it is added, and both reports go to the undo
    // component. A handle is captured because the card's callbacks may outlast that component.
    card->SetObjectPreAddEvent([undo](NameCardObject::RecordPtr record) {
        if (auto* u = undo.get()) u->OnPreObjectAddEvent(record);
    });
    card->SetObjectAddedEvent([undo](NameCardObject::RecordPtr record) {
        if (auto* u = undo.get()) u->OnObjectAddedEvent(record);
    });
    // This method runs again when the page is set up anew. Emptying the list first keeps the
    // earlier subscriptions from piling up beside the new ones.
    _subscriptions.clear();
    Engine::Handle<NameCardObject> cardHandle(card);
    // Passing null as the object clears the card's focus. The three buttons below share this one
    // callback.
    auto unfocus = [cardHandle] {
        if (auto* c = cardHandle.get()) c->OnObjectFocus(nullptr, false);
    };
    if (auto* all = _unfocusAllButton.get()) _subscriptions.push_back(all->onClick.Subscribe(unfocus));
    if (auto* front = _unfocusCardFrontButton.get()) _subscriptions.push_back(front->onClick.Subscribe(unfocus));
    if (auto* back = _unfocusCardBackButton.get())
        _subscriptions.push_back(back->onClick.Subscribe([this, unfocus] {
            // The back's button reacts only while the back is the shown side.
            if (!_isShowSideA) unfocus();
        }));
}

void CreateNameCardScene::SceneStart() {
    PageScene::SceneStart();
    NameCardObject* card = _nameCard.get();
    // The guides need the card before they run. PrepareChangeScene stops them, and the next
    // SceneStart sets them going again.
    if (auto* guides = _objectsDisposition.get(); guides && card) {
        guides->Init(*card);
        guides->Run(true);
    }
    ObjectBase::ResetRaycast();
    // The zoom has to be started on the card before its scale is read, because that scale is what
    // the card is then fitted to the screen height with.
    if (auto* zoom = _pinchZoom.get(); zoom && card) {
        zoom->StartCreate(&card->rectTransform());
        const float s = zoom->currentScale();
        card->ZoomNameCardToMatchScreenHeight({s, s, 0});
    }
    if (card)
        for (ObjectBase* object : card->GetAllObjects()) object->UpdateSerizlizeData();

    if (Quor::TutorialManager::IsTutorial()) {
        // In the tutorial the footer keeps only its text button; the others are disabled. The save
        // button is spared by the same test, wherever the template puts it.
        if (Engine::Node* footer = _footerMenuObj.get())
            for (CommonButton* button : footer->GetComponentsInChildren<CommonButton>(true))
                if (button != _saveNameCardBtn.get() && button != _textBtn.get()) button->SetDisableInTutorial(true);
        // The flag belongs to the tutorial manager and not to this page, so while it is set a
        // newly opened editor does not show the pictures again.
        if (!Quor::TutorialManager::didDisplayCreateCardTutor) {
            Quor::TutorialManager::didDisplayCreateCardTutor = true;
            Quor::TutorialManager::OpenTutorialImageIfHas(std::string(ClassName), nullptr);
        }
    } else if (!Quor::QuorPreferences::cardDesignCautionNotDisplay().GetValue()) {
        NameCardDesignCautionPopup::Open();
    }
    if (_isOpenFromCreateCardSetting) {
        // Used up before posting, so coming back to this page through another SceneStart does not
        // log a second start.
        _isOpenFromCreateCardSetting = false;
        if (auto logging = Quor::Services::Services::Get<Quor::Services::LoggingService>())
            logging->PostLoggingLogname(StartLogName);
    }
}

void CreateNameCardScene::PrepareChangeScene(std::function<void()> onComplete) {
    PageScene::PrepareChangeScene(std::move(onComplete));
    if (auto* guides = _objectsDisposition.get()) guides->Run(false);
}

void CreateNameCardScene::BackScene() {
    const NameCardObject* card = _nameCard.get();
    // The dirty flag picks the question: with unsaved changes the text says that they will be
    // lost. Without a card the plain question is asked. The page is left only through the
    // message's callback.
    MessagePopup::Open("", card && card->isDirty ? BackToHomeDirty : BackToHome,
                       [] { sceneManager().JumpToScene<HomeScene>(nullptr, false); });
}

void CreateNameCardScene::OnDestroyed() {
    ObjectBase::ResetAll();
    PageScene::OnDestroyed();
}

// ---- focus

void CreateNameCardScene::FirstFocus(ObjectBase* obj) {
    NameCardObject* card = _nameCard.get();
    if (!card || !obj) return;
    card->OnObjectFocus(obj, true);
    if (Quor::FreeTransformUI* knobs = obj->freeTransform()) knobs->Show(false).NormalMode();
}

// Prepares the whole page for the focused object: command buttons, lock handling, the side menu
// for its type and the size its knobs start from. It is called by the card's focus event, by
// OnLongPress after unlocking, and by the illustration change for the replaced object. Open value
// windows are closed first, as they still belong to the object focused before.
void CreateNameCardScene::OnObjectFocus(ObjectBase* obj) {
    if (!obj) return;
    const bool notice = obj->isCopyRightLock();
    if (auto* depth = _depthBtn.get()) depth->SetButtonEnable(!notice);
    if (auto* copy = _copyPastBtn.get()) copy->SetButtonEnable(!notice);
    ObjectBaseParameterHelper::CloseAllParameterPopup();
    Quor::FreeTransformUI* knobs = obj->freeTransform();
    if (knobs) knobs->SetShowLockToastCallback([this] { OnShowObjectLockToast(); });
    if (obj->isLockedObject()) {
        OnShowObjectLockToast();
        // A locked object does not keep its menu: the toast explains why, and the forced unfocus
        // turns off the layer and copy buttons enabled just above. Returning here keeps the menu
        // below from opening.
        OnObjectForcedUnFocus();
        if (auto* trash = _trashBtn.get()) trash->SetButtonEnable(false);
        return;
    }
    if (auto* trash = _trashBtn.get()) trash->SetButtonEnable(true);
    // Read before a menu opens. For a restricted object restrictedMenu then opens the short menu
    // and sets the knobs back to that mode, with the aspect ratio held.
    const bool restricted = knobs && knobs->isTwitterMode();
    auto* image = dynamic_cast<ImageBaseObject*>(obj);
    auto restrictedMenu = [&] {
        OnRestrictionObjectForcus(image);
        if (knobs) {
            knobs->UsePreserveAspect(true);
            knobs->TwitterMode();
        }
    };
    // The concrete type decides the menu. Common materials and photos have a restricted form; idol
    // materials do not and are told apart by their master data instead.
    if (dynamic_cast<Quor::CommonMaterialObject*>(obj)) {
        restricted ? restrictedMenu() : OnIconObjectFocus(image);
    } else if (dynamic_cast<Quor::RawImageObject*>(obj)) {
        restricted ? restrictedMenu() : OnCropObjectFocus(image);
    } else if (dynamic_cast<Quor::IdolMaterialObject*>(obj)) {
        // Only logos and signs have special menus. A sozai_logo of view type 1 gets the coloured
        // menu, one of view type 2 the monochrome menu with its colour entry, and any other view
        // type or kind falls through to the illustration menu.
        const bool logoOrSign = obj->masterKind() == "sozai_logo" || obj->masterKind() == "sozai_sign";
        if (logoOrSign && obj->masterViewType() == 1)
            OnIdolColorIconObjectFocus(image);
        else if (logoOrSign && obj->masterViewType() == 2)
            OnIdolMonochroIconObjectFocus(image);
        else
            OnIdolIconObjectFocus(image);
    } else if (dynamic_cast<TextObject*>(obj)) {
        // The notice can be focused, but it gets no text menu and so cannot be rewritten.
        if (!notice) OnTextObjectFocus(static_cast<TextObject*>(obj));
    }
    if (knobs) {
        if (image) {
            // An image starts from the pixel size of its texture, a text from its present
            // rectangle. An image without a texture leaves the knobs' default size as it was.
            if (auto texture = image->texture2D())
                knobs->SetDefaultMaterialSize(static_cast<float>(texture->width()),
                                              static_cast<float>(texture->height()));
        } else if (dynamic_cast<TextObject*>(obj)) {
            const Vector2 size = obj->rectTransform().rect().size();
            knobs->SetDefaultMaterialSize(size.x, size.y);
        }
    }
}

namespace {

// The image menus' catalogue: what an entry does, and the four shapes of level-2 entries.
enum class Act {
    None,
    Move,
    SizeByAspect,
    SizeSingle,
    Colour,
    ShadowPosition,
    ShadowColour,
    OutlineWidth,
    OutlineColour,
    Normal,
    Negative,
    Sepia,
    Blur
};
// How OpenImageSideMenu hands an entry to the window: Placeholder is a disabled row without
// action, Start a disabled row whose action is marked to run at once, Tab a tab of which the first
// is marked that way, and List an ordinary row with a label.
enum class Shape { Placeholder, Start, Tab, List };
// TrimCopy and TrimPhoto carry the same label and differ in what they pass on: TrimCopy names the
// image as the source of the crop, TrimPhoto passes only its texture.
enum class Lv1 { Lock, Move, Size, Colour, TrimCopy, TrimPhoto, Shadow, Outline, Special, ChangeIllustration };

struct Sub {
    Shape shape;
    Act act = Act::None;
    // A function and not a text, so the wording is fetched when the menu opens. Null stands for an
    // entry without a label.
    const std::string& (*label)() = nullptr;
};
// One level-1 row with the level-2 entries under it. The place of an Entry in its list becomes the
// first number of the keys of its subs.
struct Entry {
    Lv1 kind;
    std::vector<Sub> subs;
};

const Sub Placeholder{Shape::Placeholder};
const std::vector<Sub> ShadowTabs{{Shape::Tab, Act::ShadowPosition, &CreateNameCard::leftMenuPosition},
                                  {Shape::Tab, Act::ShadowColour, &CreateNameCard::leftMenuChangeColor}};
const std::vector<Sub> OutlineTabs{{Shape::Tab, Act::OutlineWidth, &CreateNameCard::leftMenuWidth},
                                   {Shape::Tab, Act::OutlineColour, &CreateNameCard::leftMenuChangeColor}};

// Gives the catalogue for a menu kind. The lists are built at the first call from the local
// entries and returned by reference afterwards. Their order is part of the rules: it sets the keys
// of the level-2 entries, and MenuParamUpdate counts on the lock coming first. A kind without an
// image menu, such as Text, gets an empty list.
const std::vector<Entry>& MenuOf(CreateNameCardScene::SideMenuKind kind) {
    using K = CreateNameCardScene::SideMenuKind;
    const Entry lock{Lv1::Lock, {Placeholder}};
    const Entry move{Lv1::Move, {{Shape::Start, Act::Move}}};
    const Entry sizeByAspect{Lv1::Size, {{Shape::Start, Act::SizeByAspect}}};
    const Entry sizeSingle{Lv1::Size, {{Shape::Start, Act::SizeSingle}}};
    const Entry colour{Lv1::Colour, {{Shape::Start, Act::Colour}}};
    const Entry shadow{Lv1::Shadow, ShadowTabs};
    const Entry outline{Lv1::Outline, OutlineTabs};
    static const std::vector<Entry> icon{lock,   move,   sizeByAspect, colour, {Lv1::TrimCopy, {Placeholder}},
                                         shadow, outline};
    static const std::vector<Entry> restriction{lock, move, sizeSingle};
    static const std::vector<Entry> crop{lock,
                                         move,
                                         sizeSingle,
                                         {Lv1::TrimPhoto, {Placeholder}},
                                         shadow,
                                         outline,
                                         {Lv1::Special,
                                          {{Shape::List, Act::Normal, &CreateNameCard::param2Normal},
                                           {Shape::List, Act::Negative, &CreateNameCard::param2Negative},
                                           {Shape::List, Act::Sepia, &CreateNameCard::param2Sepia},
                                           {Shape::List, Act::Blur, &CreateNameCard::param2Blur}}}};
    // The coloured marks offer no colour change, while the monochrome list below adds one. Neither
    // offers trimming or a shadow.
    static const std::vector<Entry> idolColour{lock, move, sizeByAspect, outline};
    static const std::vector<Entry> idolMonochrome{lock, move, sizeByAspect, colour, outline};
    // The illustration change has no entry of its own elsewhere: it comes last, beside the trimming.
    static const std::vector<Entry> idolIcon{lock,
                                             move,
                                             sizeByAspect,
                                             {Lv1::TrimCopy, {Placeholder}},
                                             shadow,
                                             outline,
                                             {Lv1::ChangeIllustration, {Placeholder}}};
    static const std::vector<Entry> none;
    switch (kind) {
    case K::Icon: return icon;
    case K::Restriction: return restriction;
    case K::Crop: return crop;
    case K::IdolColorIcon: return idolColour;
    case K::IdolMonochroIcon: return idolMonochrome;
    case K::IdolIcon: return idolIcon;
    default: return none;
    }
}

const std::string& Lv1Label(Lv1 kind) {
    switch (kind) {
    case Lv1::Lock: return CreateNameCard::leftMenuLock();
    case Lv1::Move: return CreateNameCard::leftMenuMove();
    case Lv1::Size: return CreateNameCard::param2Size();
    case Lv1::Colour: return CreateNameCard::leftMenuChangeColor();
    case Lv1::TrimCopy:
    case Lv1::TrimPhoto: return CreateNameCard::leftMenuTrimming();
    case Lv1::Shadow: return CreateNameCard::leftMenuShadow();
    case Lv1::Outline: return CreateNameCard::leftMenuOutLine();
    case Lv1::Special: return CreateNameCard::leftMenuSpecial();
    case Lv1::ChangeIllustration: return CreateNameCard::leftMenuChangeIllustration();
    }
    // Reached only by a value outside the enumeration, for which the function must still return a
    // valid reference.
    return CreateNameCard::leftMenuLock();
}

// What an action does to the image it was opened for, as long as that image lives.
std::function<void()> Action(Act act, Engine::Handle<ImageBaseObject> target) {
    using H = ObjectBaseParameterHelper;
    // Runs the step without touching open windows. The image is looked up when the entry is
    // tapped, so an entry whose image was deleted in the meantime does nothing.
    auto on = [target](void (*run)(ImageBaseObject*)) -> std::function<void()> {
        return [target, run] {
            if (ImageBaseObject* o = target.get()) run(o);
        };
    };
    // Closes whatever value window is open before the step opens its own. Move and the shadow and
    // outline tabs use this, so that switching between position and colour does not leave the
    // first window behind. The closing happens even when the image is gone.
    auto closeThen = [target](void (*run)(ImageBaseObject*)) -> std::function<void()> {
        return [target, run] {
            H::CloseAllParameterPopup();
            if (ImageBaseObject* o = target.get()) run(o);
        };
    };
    switch (act) {
    case Act::None: return nullptr;
    case Act::Move:
        return closeThen([](ImageBaseObject* o) { H::ShowObjectMove(o, CreateNameCard::windowTitleMove()); });
    case Act::SizeByAspect:
        return on([](ImageBaseObject* o) {
            H::IconSelectScaleSlider(o, o->isPreserveAspect(), CreateNameCard::windowTitleSizeChange());
        });
    case Act::SizeSingle:
        return on([](ImageBaseObject* o) { H::ShowIconScaleSingleSlider(o, CreateNameCard::windowTitleSizeChange()); });
    case Act::Colour:
        return on([](ImageBaseObject* o) { H::ShowIconColorPicker(o, CreateNameCard::windowTitleColorChange()); });
    case Act::ShadowPosition:
        return closeThen(
            [](ImageBaseObject* o) { H::ShowIconShadowSlider2D(o, CreateNameCard::windowTitleShadowPos()); });
    case Act::ShadowColour:
        return closeThen(
            [](ImageBaseObject* o) { H::ShowIconShadowBgColorPicker(o, CreateNameCard::windowTitleShadowColor()); });
    case Act::OutlineWidth:
        return closeThen(
            [](ImageBaseObject* o) { H::ShowObjectOutlineSlider(o, 30, CreateNameCard::windowTitleOutlineWidth()); });
    case Act::OutlineColour:
        return closeThen(
            [](ImageBaseObject* o) { H::ShowObjectOutLineColorPicker(o, CreateNameCard::windowTitleOutlineColor()); });
    case Act::Normal: return on([](ImageBaseObject* o) { H::ResetIconEffect(o); });
    case Act::Negative: return on([](ImageBaseObject* o) { H::ShowIconNegativeSwitch(o); });
    case Act::Sepia: return on([](ImageBaseObject* o) { H::ShowIconSepiaSwitch(o); });
    case Act::Blur: return on([](ImageBaseObject* o) { H::ShowIconBlurSwitch(o); });
    }
    return nullptr;
}

} // namespace

// This wrapper and the five after it differ only in the menu kind. They take a pointer because
// OnObjectFocus gets it from a cast that may give null, and null opens no menu.
void CreateNameCardScene::OnIconObjectFocus(ImageBaseObject* o) {
    if (o) OpenImageSideMenu(*o, SideMenuKind::Icon);
}
void CreateNameCardScene::OnRestrictionObjectForcus(ImageBaseObject* o) {
    if (o) OpenImageSideMenu(*o, SideMenuKind::Restriction);
}
void CreateNameCardScene::OnCropObjectFocus(ImageBaseObject* o) {
    if (o) OpenImageSideMenu(*o, SideMenuKind::Crop);
}
void CreateNameCardScene::OnIdolColorIconObjectFocus(ImageBaseObject* o) {
    if (o) OpenImageSideMenu(*o, SideMenuKind::IdolColorIcon);
}
void CreateNameCardScene::OnIdolMonochroIconObjectFocus(ImageBaseObject* o) {
    if (o) OpenImageSideMenu(*o, SideMenuKind::IdolMonochroIcon);
}
void CreateNameCardScene::OnIdolIconObjectFocus(ImageBaseObject* o) {
    if (o) OpenImageSideMenu(*o, SideMenuKind::IdolIcon);
}

// Turns a catalogue into the two lists the side menu takes. The level-1 rows go into _lv1Param,
// which stays with the page so that MenuParamUpdate can change them while the menu is open; the
// level-2 entries are handed over for good. In the Icon menu the shadow is entry 5, so its two
// tabs get the keys {5, 0} and {5, 1}.
void CreateNameCardScene::OpenImageSideMenu(ImageBaseObject& o, SideMenuKind kind) {
    _lastSideMenu = kind;
    Engine::Handle<ImageBaseObject> target(&o);
    // The state at opening. Later changes of the lock reach the rows through MenuParamUpdate.
    const bool enabled = !o.isLockedObject();
    _lv1Param.clear();
    std::vector<SideMenuWindow::Lv2Tuple> lv2;
    const std::vector<Entry>& menu = MenuOf(kind);
    for (std::size_t i = 0; i < menu.size(); ++i) {
        const Entry& entry = menu[i];
        Quor::SideMenuBase::Lv1Param param{Lv1Label(entry.kind), nullptr, enabled, "", nullptr};
        switch (entry.kind) {
        case Lv1::Lock:
            param.onClick = [this, target] { OnClickLock(target.get()); };
            // The lock row stays enabled on a locked object, since it is the menu's own way to
            // unlock it.
            param.isEnable = true;
            param.isLocked = o.lockStateQuery();
            break;
        case Lv1::TrimCopy:
        case Lv1::TrimPhoto:
            param.onClick = [this, target, asCopy = entry.kind == Lv1::TrimCopy] {
                // With the image passed as the source, the crop result becomes an object of the
                // same kind with the same colour. With null it becomes a new photo.
                if (ImageBaseObject* image = target.get())
                    OnChangeToCropImageScene(image->texture2D(), asCopy ? image : nullptr);
            };
            break;
        case Lv1::Special: param.subTitleLabel = CreateNameCard::windowTitleSpecialProcess(); break;
        case Lv1::ChangeIllustration:
            param.onClick = [this, target] { OnClickChangeIdolIllustration(target.get()); };
            break;
        default: break;
        }
        _lv1Param.push_back(std::move(param));
        const int index = static_cast<int>(i);
        for (std::size_t n = 0; n < entry.subs.size(); ++n) {
            const Sub& sub = entry.subs[n];
            const std::pair<int, int> key{index, static_cast<int>(n)};
            const std::string label = sub.label ? sub.label() : "";
            switch (sub.shape) {
            case Shape::Placeholder: lv2.push_back({.isEnable = false, .index = key}); break;
            case Shape::Start:
                lv2.push_back(
                    {.onClick = Action(sub.act, target), .isEnable = false, .startProcess = true, .index = key});
                break;
            case Shape::Tab:
                // Only the first tab is marked to start with its panel, so shadow opens on the
                // position and outline on the width. The second tab waits for a tap.
                lv2.push_back({.label = label,
                               .onClick = Action(sub.act, target),
                               .isTabAction = true,
                               .startProcess = n == 0,
                               .index = key});
                break;
            case Shape::List: lv2.push_back({.label = label, .onClick = Action(sub.act, target), .index = key}); break;
            }
        }
    }
    OpenSideMenu(std::move(lv2));
}

// The last step of both the image and the text menu. It hands over the rows in _lv1Param, so these
// must be filled before the call. When the menu closes, OnClosedSideMenu takes the focus off the
// object.
void CreateNameCardScene::OpenSideMenu(std::vector<SideMenuWindow::Lv2Tuple> lv2) {
    // The menu closes after a page change has begun: by then this page may be gone.
    Engine::Handle<CreateNameCardScene> self(this);
    SideMenuWindow::Open(
        _lv1Param, std::move(lv2), nullptr, [] { ObjectBaseParameterHelper::CloseAllParameterPopup(); }, nullptr,
        [] { ObjectBaseParameterHelper::CloseAllParameterPopup(); },
        [self] {
            if (auto* page = self.get()) page->OnClosedSideMenu();
        });
    // The layer window belongs to the object focused before and must not stay open beside a new
    // menu.
    LayerChangeMenuWindow::ForceClose();
}

namespace {

// The text menu's catalogue: a row is one level-2 entry, or a run of entries filled at opening from
// the profile or the font list, whose keys count on from the row's. Rows stand in the order the
// menu is given them; the accounts come last.
enum class TextAct {
    None,
    Move,
    Size,
    Colour,
    ShadowPosition,
    ShadowColour,
    OutlineWidth,
    OutlineColour,
    Bold,
    Italic,
    Underline,
    Texture,
    Spacing
};
// What a table row expands to. With the six profile entries, the Profile row takes the keys {2, 0}
// to {2, 5}, which is why the Accounts row starts at {2, 6}. The Fonts row takes {6, 0} up to {6,
// 29} at most.
enum class TextRun { One, Profile, Fonts, Accounts };

struct TextEntry {
    // The first number is the position of the row in the level-1 list that SetTextMenuLevel1
    // fills, the second the place under it. A row added or moved there needs the same change in
    // these keys.
    std::pair<int, int> key;
    TextRun run = TextRun::One;
    const std::string& (*label)() = nullptr;
    TextAct act = TextAct::None;
    bool isEnable = true;
    bool isTabAction = false;
    bool startProcess = false;
};

// Move, size and colour open their value window as their panel opens, texture and spacing too;
// shadow and outline have two tabs each, position or width first, then colour.
const TextEntry TextMenu[] = {
    {.key = {0, 0}, .isEnable = false},
    {.key = {1, 0}, .isEnable = false},
    {.key = {2, 0}, .run = TextRun::Profile},
    {.key = {3, 0}, .act = TextAct::Move, .isEnable = false, .startProcess = true},
    {.key = {4, 0}, .act = TextAct::Size, .isEnable = false, .startProcess = true},
    {.key = {5, 0}, .act = TextAct::Colour, .isEnable = false, .startProcess = true},
    {.key = {6, 0}, .run = TextRun::Fonts},
    {.key = {7, 0},
     .label = &CreateNameCard::leftMenuPosition,
     .act = TextAct::ShadowPosition,
     .isTabAction = true,
     .startProcess = true},
    {.key = {7, 1}, .label = &CreateNameCard::leftMenuChangeColor, .act = TextAct::ShadowColour, .isTabAction = true},
    {.key = {8, 0},
     .label = &CreateNameCard::leftMenuWidth,
     .act = TextAct::OutlineWidth,
     .isTabAction = true,
     .startProcess = true},
    {.key = {8, 1}, .label = &CreateNameCard::leftMenuChangeColor, .act = TextAct::OutlineColour, .isTabAction = true},
    {.key = {9, 0}, .label = &CreateNameCard::param2StyleBold, .act = TextAct::Bold},
    {.key = {9, 1}, .label = &CreateNameCard::param2StyleItalic, .act = TextAct::Italic},
    {.key = {9, 2}, .label = &CreateNameCard::param2StyleUnderline, .act = TextAct::Underline},
    {.key = {10, 0}, .act = TextAct::Texture, .startProcess = true},
    {.key = {11, 0}, .act = TextAct::Spacing, .startProcess = true},
    {.key = {2, 6}, .run = TextRun::Accounts},
};

// Each action acts on the object the menu was opened for, as long as it lives.
using Lv2 = SideMenuWindow::Lv2Tuple;
using TextTarget = Engine::Handle<TextObject>;
using Quor::Model::Data::ProfileInfoData;
// The label of an entry and the text it inserts.
using Inserts = std::vector<std::pair<std::string, std::string>>;

// For steps that change the text itself. They get a reference, so the object is checked first and
// a deleted one is left alone.
std::function<void()> On(const TextTarget& target, void (*act)(TextObject&)) {
    return [target, act] {
        if (TextObject* t = target.get()) act(*t);
    };
}

std::function<void()> Insert(const TextTarget& target, std::string value) {
    // The value is moved into the callback, since the list of inserts it comes from is gone by the
    // time the user taps.
    return [target, value = std::move(value)] {
        if (TextObject* t = target.get()) t->SetTextAndResize(value);
    };
}

// Wraps an action so that open value windows close before it runs. The action is called without a
// check and must not be empty.
std::function<void()> CloseThen(std::function<void()> act) {
    return [act = std::move(act)] {
        ObjectBaseParameterHelper::CloseAllParameterPopup();
        act();
    };
}

// The text counterpart of Action. It differs in what happens once the object has gone: the steps
// made with open still run and hand null to the helper, while the style toggles made with On do
// nothing.
std::function<void()> TextAction(TextAct act, const TextTarget& target) {
    using H = ObjectBaseParameterHelper;
    // The panels are handed the object as it is then, gone or not.
    auto open = [target](void (*run)(TextObject*)) -> std::function<void()> {
        return [target, run] { run(target.get()); };
    };
    switch (act) {
    case TextAct::None: return nullptr;
    case TextAct::Move:
        return CloseThen(open([](TextObject* t) { H::ShowObjectMove(t, CreateNameCard::windowTitleMove()); }));
    case TextAct::Size:
        return open([](TextObject* t) { H::ShowFontSizeSlider(t, CreateNameCard::windowTitleSizeChange()); });
    case TextAct::Colour:
        return open([](TextObject* t) { H::ShowFontColorPicker(t, CreateNameCard::windowTitleColorChange()); });
    case TextAct::ShadowPosition:
        return CloseThen(
            open([](TextObject* t) { H::ShowTextShadowSlider2D(t, CreateNameCard::windowTitleShadowPos()); }));
    case TextAct::ShadowColour:
        return CloseThen(
            open([](TextObject* t) { H::ShowTextShadowColorPicker(t, CreateNameCard::windowTitleShadowColor()); }));
    case TextAct::OutlineWidth:
        return CloseThen(open([](TextObject* t) {
            H::ShowFontOutLineSpacingSingleSlider(t, 30, CreateNameCard::windowTitleOutlineWidth());
        }));
    case TextAct::OutlineColour:
        return CloseThen(
            open([](TextObject* t) { H::FontOutLineColor(t, CreateNameCard::windowTitleOutlineColor()); }));
    // The three style entries are switches: each tap reads the present state and sets the
    // opposite, so a second tap takes the style off again.
    case TextAct::Bold: return On(target, [](TextObject& t) { t.bold(!t.bold()); });
    case TextAct::Italic: return On(target, [](TextObject& t) { t.italic(!t.italic()); });
    case TextAct::Underline: return On(target, [](TextObject& t) { t.underLine(!t.underLine()); });
    case TextAct::Texture:
        return open([](TextObject* t) { H::OnClickFontTileSpriteSelectIcon(t, CreateNameCard::WindowTitleTexture()); });
    case TextAct::Spacing:
        return open([](TextObject* t) { H::ShowFontCharSpacingSlider(t, CreateNameCard::WindowTitleFontSpace()); });
    }
    return nullptr;
}

// The profile's texts, each labelled only when the profile has it; the producer name always is.
Inserts ProfileInserts(const ProfileInfoData& profile) {
    using Tag = QuorDefines::ProfileTag;
    // An empty value loses its label too, which gives a blank entry instead of a title with
    // nothing behind it. The entry still takes its place, so the keys after it do not shift.
    auto titled = [](Tag tag, const std::string& value) {
        return std::pair<std::string, std::string>{value.empty() ? "" : QuorDefines::ToTitleString(tag), value};
    };
    Inserts out{{QuorDefines::ToTitleString(Tag::ProducerName), profile.ProducerName().value_or("")}};
    // Listed by the names themselves: an idol id without a master row has no name to insert.
    const std::vector<std::string> idols = profile.IdolNames();
    static const char* const Digits[] = {"１", "２", "３"};
    // Always three entries. With one name listed, the first is labelled with the idol title and
    // the digit １, and the other two are blank.
    for (std::size_t n = 0; n < 3; ++n) {
        const bool listed = idols.size() > n;
        out.emplace_back(listed ? QuorDefines::ToTitleString(Tag::Idol) + Digits[n] : "", listed ? idols[n] : "");
    }
    out.push_back(titled(Tag::Position, profile.OfficeName().value_or("")));
    out.push_back(titled(Tag::Memo, profile.comment.value_or("")));
    // Six entries leave here, however much of the profile is empty: producer, three idols, office
    // and memo. Adding one would run into the key {2, 6}, where the accounts begin.
    return out;
}

// One per entry of the profile's account list, when it has one.
Inserts AccountInserts(const ProfileInfoData& profile) {
    Inserts out;
    if (!profile.sns) return out;
    // An empty slot in the account list gives a blank entry and is not skipped, so the entries
    // keep the positions of the list.
    for (const auto& entry : *profile.sns)
        out.emplace_back(entry ? Quor::Model::Data::SnsAccountDataHelper::GetName(entry->typeId) : "",
                         entry ? entry->account.value_or("") : "");
    return out;
}

// The menu always offers the first 30 fonts of the registry, never more; the text's own is marked.
void AddFontEntries(std::vector<Lv2>& lv2, std::pair<int, int> key, const TextTarget& target,
                    const std::vector<std::string>& fonts, int selectIndex) {
    // With 42 fonts the entries are those numbered 0 to 29. The numbers are those of the full
    // list, so selectIndex can be compared directly; -1 or a font numbered 30 or higher marks
    // nothing.
    const std::size_t fontCount = std::min<std::size_t>(30, fonts.size());
    for (std::size_t i = 0; i < fontCount; ++i) {
        // Copied for the callback, because the caller's font list ends with the opening of the
        // menu.
        const std::string font = fonts[i];
        const int n = static_cast<int>(i);
        lv2.push_back({.label = Quor::QuorFont::instance().GetFontComment(font),
                       .labelFont = font,
                       .onClick =
                           [target, font] {
                               if (TextObject* t = target.get()) t->ChangeFont(font);
                           },
                       .isSelect = n == selectIndex,
                       .index = {key.first, key.second + n}});
    }
}

// Walks the table once and expands each row where it stands, so the result keeps the table's
// order. The profile and the font list are only read during the call; what the callbacks need of
// them is copied.
std::vector<Lv2> TextMenuEntries(const TextTarget& target, const ProfileInfoData& profile,
                                 const std::vector<std::string>& fonts, int selectIndex) {
    std::vector<Lv2> lv2;
    // Numbers a run from the key of its row: under {2, 6} the first account gets {2, 6} and the
    // second {2, 7}.
    auto addInserts = [&](std::pair<int, int> key, const Inserts& inserts) {
        for (std::size_t n = 0; n < inserts.size(); ++n)
            lv2.push_back({.label = inserts[n].first,
                           .onClick = Insert(target, inserts[n].second),
                           .index = {key.first, key.second + static_cast<int>(n)}});
    };
    for (const TextEntry& row : TextMenu) {
        switch (row.run) {
        case TextRun::One:
            lv2.push_back({.label = row.label ? row.label() : "",
                           .onClick = TextAction(row.act, target),
                           .isEnable = row.isEnable,
                           .isTabAction = row.isTabAction,
                           .startProcess = row.startProcess,
                           .index = row.key});
            break;
        case TextRun::Profile: addInserts(row.key, ProfileInserts(profile)); break;
        case TextRun::Fonts: AddFontEntries(lv2, row.key, target, fonts, selectIndex); break;
        case TextRun::Accounts: addInserts(row.key, AccountInserts(profile)); break;
        }
    }
    return lv2;
}

} // namespace

void CreateNameCardScene::OnTextObjectFocus(TextObject* o) {
    // Checked here as well as in OnObjectFocus, so a direct call cannot open a menu for the notice
    // either.
    if (!o || o->isCopyRightLock()) return;
    _lastSideMenu = SideMenuKind::Text;
    const std::vector<std::string> fonts = Quor::QuorFont::instance().fontNameList();
    const auto current = std::find(fonts.begin(), fonts.end(), o->font());
    // The position of the text's font in the registry, or -1 when the registry does not list it,
    // in which case no font is marked.
    _textSelectIndex = current == fonts.end() ? -1 : static_cast<int>(current - fonts.begin());

    SetTextMenuLevel1(*o);
    // A missing profile is replaced by an empty one, so the profile rows exist with the same keys
    // and are merely blank behind their labels.
    const ProfileInfoData profile = _profile ? *_profile : ProfileInfoData{};
    OpenSideMenu(TextMenuEntries(TextTarget(o), profile, fonts, _textSelectIndex));
}

// Fills the twelve level-1 rows of the text menu. Their order is fixed by the keys in TextMenu:
// profile is row 2, font row 6, spacing row 11. The lock comes first and stays enabled on a locked
// text, as in the image menus.
void CreateNameCardScene::SetTextMenuLevel1(TextObject& o) {
    Engine::Handle<TextObject> target(&o);
    const bool enabled = !o.isLockedObject();
    _lv1Param.clear();
    _lv1Param.push_back(
        {CreateNameCard::leftMenuLock(), [this, target] { OnClickLock(target.get()); }, true, "", o.lockStateQuery()});
    const std::pair<const std::string&, std::string> rows[] = {
        {CreateNameCard::leftMenuTextChange(), ""},
        {CreateNameCard::leftMenuProfile(), CreateNameCard::WindowTitleProfile()},
        {CreateNameCard::leftMenuMove(), ""},
        {CreateNameCard::param2Size(), ""},
        {CreateNameCard::leftMenuChangeColor(), ""},
        {CreateNameCard::leftMenuFont(), CreateNameCard::WindowTitleFont()},
        {CreateNameCard::leftMenuShadow(), ""},
        {CreateNameCard::leftMenuOutLine(), ""},
        {CreateNameCard::leftMenuStyle(), CreateNameCard::WindowTitleFontStyle()},
        {CreateNameCard::leftMenuTexture(), ""},
        {CreateNameCard::leftMenuSpace(), ""}};
    for (const auto& [label, subTitle] : rows) _lv1Param.push_back({label, nullptr, enabled, subTitle, nullptr});
    // Row 1 is the text change. It is the one row besides the lock that acts at level 1, so it
    // gets its click after the loop has made the plain rows.
    _lv1Param[1].onClick = [target] { ObjectBaseParameterHelper::EditText(target.get()); };
}

// Switches the lock and then reads the new state back, so the rows, the hint and the trash button
// follow what the object really became. Unlike focusing a locked object, this leaves the menu
// open, and the user can unlock again in the same place.
void CreateNameCardScene::OnClickLock(ObjectBase* obj) {
    if (!obj) return;
    ObjectBaseParameterHelper::LockUnLock(obj);
    const bool locked = obj->isLockedObject();
    MenuParamUpdate(locked);
    if (locked)
        if (auto* top = _screenInfoTop.get()) top->Show(CreateNameCard::lockInfoLongPress());
    if (auto* trash = _trashBtn.get()) trash->SetButtonEnable(!locked);
}

void CreateNameCardScene::MenuParamUpdate(bool isLock) {
    // Starts at 1 to leave row 0, the lock, usable. Disabling it too would leave a locked object's
    // menu without a way to unlock.
    for (std::size_t i = 1; i < _lv1Param.size(); ++i) _lv1Param[i].isEnable = !isLock;
    if (auto* menu = sceneManager().FindWindow<SideMenuWindow>()) menu->SideMenuLockUpdate(_lv1Param);
}

void CreateNameCardScene::OnShowObjectLockToast() {
    if (auto* top = _screenInfoTop.get()) top->Show(CreateNameCard::lockInfoDontEdit());
}

// Resets the page's controls after the focus has gone. It does not touch the card's own focus;
// that is left to the callers.
void CreateNameCardScene::OnObjectUnFocus() {
    if (auto* depth = _depthBtn.get()) depth->SetButtonEnable(false);
    if (auto* copy = _copyPastBtn.get()) copy->SetButtonEnable(false);
    LayerChangeMenuWindow::ForceClose();
    ObjectBaseParameterHelper::CloseAllParameterPopup();
}

void CreateNameCardScene::OnClosedSideMenu() {
    // Closing the menu ends the selection as well: the object gives up its focus first, and then
    // the controls are reset.
    if (NameCardObject* card = _nameCard.get())
        if (ObjectBase* focused = card->currentFocusObject()) focused->UnFocus();
    OnObjectUnFocus();
}

// Closes the menu from the page's side. The closed menu may answer through OnClosedSideMenu too,
// so OnObjectUnFocus has to bear being run twice in a row; it sets fixed states and toggles
// nothing.
void CreateNameCardScene::OnObjectForcedUnFocus() {
    WindowScene::CloseWindow<SideMenuWindow>();
    OnObjectUnFocus();
}

void CreateNameCardScene::OnLongPress(ObjectBase* obj) {
    // The helper call below switches the lock, so without this test a long press on an unlocked
    // object would lock it.
    if (!obj || !obj->isLockedObject()) return;
    ObjectBaseParameterHelper::LockUnLock(obj);
    // The object is unlocked by now, so this opens its menu in the same way as a tap.
    OnObjectFocus(obj);
}

// ---- adding

void CreateNameCardScene::CloseAddMenus() {
    SideMenuWindow::CloseWindow();
    MaterialObjectPickerWindow::CloseWindow();
    ObjectBaseParameterHelper::CloseAllParameterPopup();
}

void CreateNameCardScene::OnClickAddIdolMaterial() {
    SelectIdolIllustration(
        IdolIconPopup::HistoryType::Material, TextDefines::AutoDesign::selectIdolIllust(),
        [this](Engine::Node& element, std::optional<Vector3> position) { OnIdolMaterialDropped(element, position); },
        nullptr, true);
}

// Chooses in two steps: a popup asks for the idol, then the material picker opens with that idol's
// pictures. Adding and changing an illustration share it and differ in the callbacks and in
// unfocus. A change passes false, because the object to be changed has to keep its focus.
void CreateNameCardScene::SelectIdolIllustration(IdolIconPopup::HistoryType type, std::string panelTitle,
                                                 MaterialObjectPickerWindow::OnDropOnArea onSelected,
                                                 std::function<void()> onPickerClose, bool unfocus) {
    MaterialObjectPickerWindow::CloseWindow();
    if (unfocus) OnObjectForcedUnFocus();
    auto param = std::make_shared<IdolIconPopup::SceneParam>();
    param->closeable = true;
    param->closeBtnView = true;
    param->type = type;
    param->panelTitle = std::move(panelTitle);
    param->onComplete = [onSelected = std::move(onSelected), onPickerClose = std::move(onPickerClose)](int idolId) {
        SideMenuWindow::CloseWindow();
        ObjectBaseParameterHelper::CloseAllParameterPopup();
        // The idol group keeps no picker memory.
        MaterialObjectPickerWindow::Open(
            MaterialObjectPickerWindow::PickGroup::Idol,
            [onSelected](Engine::Node& element, std::optional<Vector3> position) {
                // The picked element is part of the picker window, so it is used before that
                // window is closed.
                if (onSelected) onSelected(element, position);
                MaterialObjectPickerWindow::CloseWindow();
            },
            idolId, onPickerClose, nullptr);
    };
    IdolIconPopup::Open(param);
}

void CreateNameCardScene::OnIdolMaterialDropped(Engine::Node& element, std::optional<Vector3> position) {
    NameCardObject* card = _nameCard.get();
    auto* view = element.GetComponent<MaterialPreviewElementView>();
    if (!card || !view || !view->ViewMaster) return;
    // The new object takes the tint that the preview shows, or white when the element has no
    // image.
    const Engine::Color colour = view->materialImage ? view->materialImage->color() : Engine::Color::white();
    FirstFocus(card->AddIdolMaterial(view->materialKey, *view->ViewMaster, colour, position));
}

void CreateNameCardScene::OnClickAddCommonMaterial() {
    // A tap while the common picker is open does nothing. When the picker shows another group,
    // such as an idol's pictures, it is closed first and opened again with the common one.
    if (!sceneManager().IsWindowClose<MaterialObjectPickerWindow>()) {
        MaterialObjectPickerWindow* open = MaterialObjectPickerWindow::Find();
        if (!open || open->group() == MaterialObjectPickerWindow::PickGroup::Common) return;
        MaterialObjectPickerWindow::CloseWindow();
    }
    OnObjectForcedUnFocus();
    // Where the idol flow passes an idol id, -1 is given here. _materialMenuResult is the picker's
    // memory, which the idol flow leaves null.
    MaterialObjectPickerWindow::Open(
        MaterialObjectPickerWindow::PickGroup::Common,
        [this](Engine::Node& element, std::optional<Vector3> position) { OnCommonMaterialDropped(element, position); },
        -1, nullptr, _materialMenuResult);
}

void CreateNameCardScene::OnCommonMaterialDropped(Engine::Node& element, std::optional<Vector3> position) {
    NameCardObject* card = _nameCard.get();
    auto* view = element.GetComponent<MaterialPreviewElementView>();
    if (!card || !view || !view->ViewMaster) return;
    const auto& master = *view->ViewMaster;
    // Only icons can be editable, and only their master row says so. Other kinds, a missing icon
    // list or an id without a row leave it false.
    bool editable = false;
    if (master.kind == "sozai_icon")
        if (auto icons = Quor::Model::Data::MasterDataManager::sozaiIcons())
            for (const auto& icon : *icons)
                if (icon && icon->id == master.id) {
                    editable = icon->editable;
                    break;
                }
    const Engine::Color colour = view->materialImage ? view->materialImage->color() : Engine::Color::white();
    // The object is made while the picker is still open, because master and view belong to the
    // tapped element. Closing comes after, and the focus last.
    Quor::CommonMaterialObject* made = card->AddCommonMaterial(view->materialKey, master, colour, editable, position);
    MaterialObjectPickerWindow::CloseWindow();
    FirstFocus(made);
}

// Replaces the picture of a material object while keeping it a single undoable change. Photos and
// texts are turned away at the first line. The object keeps its focus while the user chooses, and
// the result replaces it on the card.
void CreateNameCardScene::OnClickChangeIdolIllustration(ImageBaseObject* targetObj) {
    if (!dynamic_cast<Quor::MaterialObjectBase*>(targetObj)) return;
    Engine::Handle<ImageBaseObject> target(targetObj);
    Engine::Handle<CreateNameCardScene> self(this);
    SelectIdolIllustration(
        IdolIconPopup::HistoryType::MaterialChange, CreateNameCard::idolChangePopupTitle(),
        [self, target](Engine::Node& element, std::optional<Vector3>) {
            CreateNameCardScene* page = self.get();
            ImageBaseObject* obj = target.get();
            NameCardObject* card = page ? page->_nameCard.get() : nullptr;
            auto* view = element.GetComponent<MaterialPreviewElementView>();
            // The choice may come long after the menu was opened, so the page, the card and the
            // object are checked again. If one is gone, nothing is changed.
            if (!card || !obj || !view || !page->_nameCardData) return;
            auto material = Quor::Model::Data::NameCardRecordHooks::FindIdolMaterial(view->materialKey);
            if (!material) return;
            // The state to go back to on undo. An object that has no saved record yet gets one
            // made from its present state.
            std::shared_ptr<Quor::Model::Data::NameCardObjectSerializeData> saved = obj->lastSaveSerializeData();
            if (!saved) saved = obj->UpdateSerizlizeData();
            // The change is made on a copy: the saved record is the one the history holds.
            auto changed = std::make_shared<Quor::Model::Data::NameCardObjectSerializeData>(*saved);
            // The design keeps its size in centimetres, while the record is filled in pixels.
            changed->ApplyIdolData(*material, ExClass::CentimeterToPixel(page->_nameCardData->width()),
                                   ExClass::CentimeterToPixel(page->_nameCardData->height()), 0, true);
            // From here on the returned object counts, and obj must not be used again. On null the
            // step ends without touching the history.
            ObjectBase* reset = card->ResetObject(obj, changed, false);
            if (!reset) return;
            // The new object was made from the changed record. Putting back the record from before
            // the change keeps the two apart, and forceCheck below then has the undo component
            // look for the difference.
            reset->SetLastSaveSerializeData(saved);
            page->OnObjectFocus(reset);
            if (auto* undo = page->_undoRedo.get()) undo->forceCheck = true;
        },
        [self, target] {
            // When the picker closes, the object's menu is opened again. After a replacement the
            // old handle may be empty, and OnObjectFocus ignores null.
            if (auto* page = self.get()) page->OnObjectFocus(target.get());
        },
        false);
}

void CreateNameCardScene::OnClickTextMenu() {
    CloseAddMenus();
    ObjectBaseParameterHelper::OpenInputTextPopupByCreateName(_nameCard.get(),
                                                              [this](ObjectBase* made) { FirstFocus(made); });
}

void CreateNameCardScene::OnClickAddQrImage() {
    CloseAddMenus();
    NameCardObject* card = _nameCard.get();
    if (!card) return;
    // The code is drawn from a fixed content constant and not from the user's profile; the card
    // gets just this texture.
    auto texture = Quor::Core::QrCodeHelper::CreateTexture(NameCardObject::QR_CODE_DUMMY, Engine::Color{0, 0, 0, 1},
                                                           true, NameCardObject::QrSize, NameCardObject::QrSize);
    FirstFocus(card->AddQRImage(texture));
}

void CreateNameCardScene::OnClickAddRawImage() {
    CloseAddMenus();
    Engine::Handle<CreateNameCardScene> self(this);
    Engine::Device::IPhotoPicker::Current()->Show(PickerTitle, PickedFileName, QuorDefines::maxImportTextureSize,
                                                  [self](const std::string& path) {
                                                      if (auto* page = self.get()) page->OnImagePicked(path);
                                                  });
}

void CreateNameCardScene::OnImagePicked(const std::string& path) {
    // Taps are locked before the loading starts, so that no second action comes between the choice
    // and the crop window. CoLoadImage lifts the lock when the picture is ready.
    EventSystemManager::TapInterval(ImageLoadTapLock);
    StartTask(CoLoadImage(path));
}

// Shrinks a picture that is larger than the limit and never enlarges one. Both sides get the same
// factor, the smaller of the two ratios, so the proportions stay. If the limit were 2048 by 2048,
// a picture of 4096 by 1024 would get the factor 0.5 and become 2048 by 512.
CreateNameCardScene::Texture CreateNameCardScene::FitToMaxTextureSize(const Texture& texture) {
    if (!texture) return texture;
    const float width = static_cast<float>(texture->width()), height = static_cast<float>(texture->height());
    const float maxW = static_cast<float>(QuorDefines::maxTextureSize.x);
    const float maxH = static_cast<float>(QuorDefines::maxTextureSize.y);
    const float sx = width > maxW ? maxW / width : 1.0f;
    const float s = height > maxH ? std::min(sx, maxH / height) : sx;
    // The factor is exactly 1 when both sides fit, and then the same texture goes back without a
    // copy being made.
    if (std::fabs(s - 1.0f) <= std::numeric_limits<float>::denorm_min()) return texture;
    return Quor::SpriteTextureExtensions::GetResize(texture, static_cast<int>(s * width), static_cast<int>(s * height));
}

// A coroutine that gives way until the file is read. The path is taken by value, because the
// caller's string does not live as long as the loading.
Engine::Routine CreateNameCardScene::CoLoadImage(std::string path) {
    _isLoadingImage = true;
    auto request = Engine::Device::LocalTextureRequest::Get("file:///" + path);
    while (!request->isDone()) co_yield nullptr;
    _isLoadingImage = false;
    // A file that cannot be loaded adds nothing; input comes back when the tap lock lapses.
    if (!request->error().empty() || !request->texture()) co_return;
    Texture texture = FitToMaxTextureSize(request->texture());
    // The texture is held separately by now, so the request is let go before the crop window
    // opens.
    request.reset();
    EventSystemManager::Enable();
    OnChangeToCropImageScene(texture, nullptr);
}

// Opens the crop window and prepares two answers. The first adds the result as a new photo in the
// colour the window returns; the second is for a source image and makes an object of the same
// kind. The card is looked up again in each answer, since the page may have gone while the window
// was open.
void CreateNameCardScene::OnChangeToCropImageScene(Texture texture, ImageBaseObject* refImageObj) {
    auto param = std::make_shared<CropImageWindow::SceneParam>();
    param->requestCropTexture = std::move(texture);
    param->requestBaseImageColor = refImageObj ? refImageObj->imageColor() : Engine::Color::white();
    param->refImageObj = refImageObj;
    Engine::Handle<CreateNameCardScene> self(this);
    param->respCropTexture = [self](Texture trimmed, Engine::Color color) {
        CreateNameCardScene* page = self.get();
        NameCardObject* card = page ? page->_nameCard.get() : nullptr;
        if (!card) return;
        Quor::RawImageObject* photo = card->AddRawImage(trimmed);
        if (!photo) return;
        photo->imageColor(color);
        page->FirstFocus(photo);
    };
    param->respCropTextureByImageObj = [self](Texture trimmed, ImageBaseObject* source) {
        CreateNameCardScene* page = self.get();
        NameCardObject* card = page ? page->_nameCard.get() : nullptr;
        if (!card || !source) return;
        ImageBaseObject* made = nullptr;
        // Keeping the kind matters for later: OnObjectFocus picks the menu by type, so a cropped
        // idol picture still gets an idol menu. Any other source becomes a photo.
        if (auto* idol = dynamic_cast<Quor::IdolMaterialObject*>(source))
            made = card->AddIdolMaterial(trimmed, idol);
        else if (auto* common = dynamic_cast<Quor::CommonMaterialObject*>(source))
            made = card->AddCommonMaterial(trimmed, common);
        else
            made = card->AddRawImage(trimmed);
        if (!made) return;
        // The colour is taken from the source object, as this answer brings none of its own.
        made->imageColor(source->imageColor());
        page->FirstFocus(made);
    };
    CropImageWindow::Open(param);
}

// ---- commands

void CreateNameCardScene::OnObjectDelete() {
    NameCardObject* card = _nameCard.get();
    ObjectBase* focused = card ? card->currentFocusObject() : nullptr;
    // A locked object is left alone without a message, and its menu stays as it is.
    if (!focused || focused->isLockedObject()) return;
    WindowScene::CloseWindow<SideMenuWindow>();
    LayerChangeMenuWindow::ForceClose();
    ObjectBaseParameterHelper::CloseAllParameterPopup();
    // The notice cannot be deleted. The menus are closed by then, so the message stands free on
    // the card.
    if (focused->isCopyRightLock()) {
        if (auto* center = _screenInfoCenter.get()) center->Show(CreateNameCard::dontDeleteCopyRight());
        return;
    }
    // The record is refreshed first, so that it holds the object as it looks now. The deletion
    // itself is left to the undo component; the page removes nothing from the card.
    auto record = focused->UpdateSerizlizeData();
    if (auto* undo = _undoRedo.get()) undo->OnObjectDeleteEvent(record);
}

// Turns the card round in two halves and changes the side in between. A request for the side
// already showing is ignored. That includes a second tap before the half-way point: the running
// turn goes on, and its callback sets _isShowSideA to the side it reaches.
void CreateNameCardScene::SwapCard(bool isFront) {
    NameCardObject* card = _nameCard.get();
    if (!card || card->isShowingFront() == isFront) return;
    if (_swapSq) {
        // Moved out before Kill, so that the member is empty while anything that Kill sets off is
        // running.
        auto running = std::move(_swapSq);
        running->Kill(true);
    }
    Engine::RectTransform& rt = card->rectTransform();
    auto sequence = Engine::Tweens::MakeSequence();
    sequence->Append(Engine::SceneTweens::LocalRotateTo(rt, {0, 90, 0}, SwapHalfTime));
    Engine::Handle<CreateNameCardScene> self(this);
    Engine::Handle<NameCardObject> cardHandle(card);
    // At 90 degrees the card is seen edge-on, so the change of side is not noticed. The angle then
    // jumps to -90, and the second half runs from -90 to 0; without the jump the card would turn
    // back the way it came. The depth is put back to 0 as well.
    sequence->AppendCallback([self, cardHandle, isFront] {
        CreateNameCardScene* page = self.get();
        NameCardObject* c = cardHandle.get();
        if (!page || !c) return;
        Engine::RectTransform& r = c->rectTransform();
        r.localEulerAngles({0, -90, 0});
        const Vector3 p = r.localPosition();
        r.localPosition({p.x, p.y, 0});
        page->_isShowSideA = isFront;
        isFront ? c->Front() : c->Back();
    });
    sequence->Append(Engine::SceneTweens::LocalRotateTo(rt, {0, 0, 0}, SwapHalfTime));
    sequence->SetEase(Engine::Ease::Linear);
    sequence->OnComplete([cardHandle] {
        // Sets the exact upright rotation at the end, so no rounding of the angles stays on the
        // card.
        if (auto* c = cardHandle.get()) c->rectTransform().localRotation(Engine::Quaternion::identity());
    });
    _swapSq = sequence;
}

void CreateNameCardScene::CheckAndAddCopyRightObject(bool isSideA) {
    NameCardObject* card = _nameCard.get();
    // Adds the notice only when the query for the side's texts finds nothing, so opening a saved
    // design again does not add another. The place depends on the design's orientation; without a
    // design the portrait one is used.
    if (!card || !card->GetSideObjects<TextObject>(isSideA, true).empty()) return;
    const bool landscape = _nameCardData && _nameCardData->landscape();
    card->AddCopyRight(isSideA, landscape ? CopyRightLandscape : CopyRightPortrait);
}

// Writes nothing to a slot or to the server itself: it gathers what the ways out need and opens
// the edit-end popup. The card's present state has to go into _nameCardData first, because the
// export data shares that object and would otherwise carry the state from the opening.
void CreateNameCardScene::SaveToMyNameCard() {
    NameCardObject* card = _nameCard.get();
    if (!card || !_nameCardData) return;
    _nameCardData->nameCardSerializeData = card->GetNameCardSerializeDataObject();
    auto param = std::make_shared<CreateNameCardEditEndPopup::SceneParam>();
    std::vector<std::shared_ptr<History>> stacks;
    // The histories travel with the export data, so the editor can be given them back through
    // undoRedoStacks. Without an undo component the list is empty.
    if (auto* undo = _undoRedo.get()) stacks = undo->GetUndoRedoStacks();
    param->exportParam = std::make_shared<ExportNameCardScene::SceneParam>(_nameCardData, _profile, std::move(stacks),
                                                                           _isNewDesign, _useProfileIndex);
    param->nameCardObject = card;
    param->isCardReachLimit = _isCardReachLimit;
    CreateNameCardEditEndPopup::Open(*param);
}

void CreateNameCardScene::OnClickManual() {
    TutorialImagePopup::Open(CreateNameCard::ManualPopupTitle(), ManualImages(), true, nullptr);
}

void CreateNameCardScene::OnClickGridOnOff() {
    if (auto* grid = _gridImageObj.get()) grid->SetActive(!grid->activeSelf());
}

void CreateNameCardScene::OnDepthClick() {
    NameCardObject* card = _nameCard.get();
    // Needs a focused object. The right menu is passed along for the window to be placed by.
    if (card && card->currentFocusObject())
        LayerChangeMenuWindow::Open(card->currentFocusObject(), _rightMenuObj.get());
}

// Lists the handles that the template fills. The design, the profile and the subscriptions are not
// handles and are left out; a new handle in the template settings belongs here too.
void CreateNameCardScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_nameCard);
    v(_unfocusAllButton);
    v(_unfocusCardFrontButton);
    v(_unfocusCardBackButton);
    v(_pinchZoom);
    v(_screenInfoCenter);
    v(_screenInfoTop);
    v(_footerMenuObj);
    v(_idolBtn);
    v(_loadLocalImageBtn);
    v(_commonIconBtn);
    v(_qrBtn);
    v(_textBtn);
    v(_rightMenuObj);
    v(_saveNameCardBtn);
    v(_manualBtn);
    v(_reverseBtn);
    v(_depthBtn);
    v(_gridBtn);
    v(_copyPastBtn);
    v(_trashBtn);
    v(_undoRedo);
    v(_objectsDisposition);
    v(_gridImageObj);
}

// ---- template

namespace {

constexpr Engine::Color Footer{0.22f, 0.26f, 0.4f, 1};

// Draws nine vertical lines at x -800 to 800 and five horizontal ones at y -400 to 400, 200 apart.
// The loops count from the middle, so i -4 names V0 at x -800. The lines take no touches, so the
// card can be edited through the shown grid.
Engine::Node& BuildGrid(Engine::Node& parent) {
    UiBuilder grid = UiBuilder(parent).Child("Grid");
    grid.Stretch();
    for (int i = -4; i <= 4; ++i) {
        UiBuilder v = grid.Child("V" + std::to_string(i + 4));
        v.Pos(static_cast<float>(i) * 200, 0).Size(2, 1080);
        ScreenTemplates::Fill(v.node(), {0.3f, 0.6f, 1, 0.5f}).raycastTarget(false);
    }
    for (int i = -2; i <= 2; ++i) {
        UiBuilder h = grid.Child("H" + std::to_string(i + 2));
        h.Pos(0, static_cast<float>(i) * 200).Size(1920, 2);
        ScreenTemplates::Fill(h.node(), {0.3f, 0.6f, 1, 0.5f}).raycastTarget(false);
    }
    return grid.node();
}

} // namespace

// Builds the node tree and stores the parts in the handles that the other methods read. The
// buttons get empty texts, because WireControls names them at set-up. The card has to come before
// the side controls and the guides, which are attached to its parts.
void CreateNameCardScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root);
    ScreenTemplates::Fill(body, {0.86f, 0.87f, 0.9f, 1});
    auto& page = root.AddComponent<CreateNameCardScene>();

    UiBuilder unfocus = UiBuilder(body).Child("UnfocusAll");
    unfocus.Stretch();
    auto& bgImage = unfocus.Add<Engine::Image>();
    // Fully transparent at first, but still an image: the button needs it as a surface, and the
    // long press changes its colour.
    bgImage.color({1, 1, 1, 0});
    page._unfocusAllButton = &unfocus.Add<Engine::Button>();
    // The same background takes the long press that picks its colour.
    auto& bgButton = unfocus.Add<CommonButton>();
    bgButton.allowButtonAnimation = false;
    auto& bgColor = unfocus.Add<LongPressChangeColorBg>();
    bgColor._bg = &bgImage;
    bgColor._btn = &bgButton;

    UiBuilder area = UiBuilder(body).Child("CardArea");
    area.Pos(-80, 60).Size(1500, 900);
    NameCardObject& card = NameCardObject::BuildTemplate(area.Child("NameCard").node());
    page._nameCard = &card;
    page._pinchZoom = card.pinchZoom();

    // Range selection starts on a side root, beside the objects; a tap there clears the focus. Only
    // the shown side's root is active, so each side's controller and button work while it shows.
    Engine::Node& templates = UiBuilder(body).Child("Templates").Active(false).node();
    // One selection frame serves both sides. It hangs under an inactive node, so the template
    // itself does not show.
    auto& rangeTemplate =
        Quor::CommonUI::DragRangeSelectObject::BuildTemplate(UiBuilder(templates).Child("Range").node());
    // Gives a side root its range selection, its tap and its long press. The button goes out
    // through the reference into the page's handle, and the controller is returned because the
    // undo component needs it further down.
    auto sideControls = [&](Engine::RectTransform* side, Engine::Handle<Engine::Button>& button) {
        auto* ctrl = &side->node().AddComponent<Quor::CommonUI::DragSelectController>();
        ctrl->_baseSelectTemplate = &rangeTemplate;
        ctrl->_baseSide1Parent = &side->node();
        button = &side->node().AddComponent<Engine::Button>();
        // The side roots cover the screen around the card: the background's long press is taken here too.
        auto& longPress = side->node().AddComponent<CommonButton>();
        longPress.allowButtonAnimation = false;
        return ctrl;
    };
    auto* rangeA = sideControls(card.sideABaseObj(), page._unfocusCardFrontButton);
    auto* rangeB = sideControls(card.sideBBaseObj(), page._unfocusCardBackButton);
    page._objectsDisposition =
        &Quor::ObjectsDisposition::BuildTemplate(UiBuilder(area.node()).Child("Guides").node(), card.rectTransform());

    page._gridImageObj = &BuildGrid(body);

    UiBuilder footer = UiBuilder(body).Child("FooterMenu");
    footer.Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Pos(-80, 10).Size(1500, 130);
    page._footerMenuObj = &footer.node();
    const std::pair<const char*, Engine::Handle<CommonButton> CreateNameCardScene::*> footerButtons[] = {
        {"Idol", &CreateNameCardScene::_idolBtn},
        {"SavedImage", &CreateNameCardScene::_loadLocalImageBtn},
        {"Common", &CreateNameCardScene::_commonIconBtn},
        {"QR", &CreateNameCardScene::_qrBtn},
        {"Text", &CreateNameCardScene::_textBtn}};
    // Five buttons at x -600 to 600 in steps of 300. At 280 wide they leave gaps of 20 and end at
    // 740 on each side, just inside the footer's half width of 750.
    float x = -600;
    for (const auto& [name, member] : footerButtons) {
        page.*member = &ScreenTemplates::Button(footer.node(), name, "", Footer, x, 0, 280, 110);
        x += 300;
    }

    UiBuilder right = UiBuilder(body).Child("RightMenu");
    right.Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(-10, 0).Size(300, 1060);
    page._rightMenuObj = &right.rect();
    // The undo component sits on the right menu's node and gets both range controllers. The page's
    // handle to it is what the history calls elsewhere go through.
    auto& undo = right.Add<CreateNameCardUndoRedoCompo>();
    undo._sideADragSelectCtrl = rangeA;
    undo._sideBDragSelectCtrl = rangeB;
    page._undoRedo = &undo;
    // Plain pointers to handles are used here and not member pointers as in the footer, because
    // the last two buttons belong to the undo component and not to the page.
    const std::pair<const char*, Engine::Handle<CommonButton>*> rightButtons[] = {
        {"Save", &page._saveNameCardBtn}, {"Manual", &page._manualBtn}, {"Reverse", &page._reverseBtn},
        {"Depth", &page._depthBtn},       {"Grid", &page._gridBtn},     {"CopyPast", &page._copyPastBtn},
        {"Trash", &page._trashBtn},       {"Undo", &undo._undoBtn},     {"Redo", &undo._redoBtn}};
    // Nine buttons from y 470 down to -450 in steps of 115. At 100 high they leave gaps of 15, and
    // the lowest ends at -500, within the menu's half height of 530.
    float y = 470;
    for (const auto& [name, member] : rightButtons) {
        *member = &ScreenTemplates::Button(right.node(), name, "", ScreenTemplates::HeaderBar, 0, y, 280, 100);
        y -= 115;
    }

    page._screenInfoTop = &ScreenInfo::BuildTemplate(body, "ScreenInfoTop", -80, 470);
    page._screenInfoCenter = &ScreenInfo::BuildTemplate(body, "ScreenInfoCenter", -80, 0);
}
