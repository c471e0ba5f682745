/*
 * Shows the downloaded-design slots in one of three modes, and the mode kept in _param decides the
 * texts, the OK button, which slots can be chosen and what a tap does. In Use and Save a tap
 * reports the slot to the opener's callback; in List taps are ignored and OK leads to the
 * create-mode selection scene instead. Whenever the card status is checked, the design ids of the
 * slots loaded so far are also written to the preferences.
 */
#include "editor/DownloadCanvasPopup.h"

#include "card/model/CanvasManager.h"
#include "card/model/NameCardCache.h"
#include "card/records/NameCardSaveData.h"
#include "collection/NameCardCanvasThumbnailListElement.h"
#include "core/QuorDefines.h"
#include "core/QuorPreferencesTable.h"
#include "core/TextDefines.h"
#include "editor/CreateModeSelectScene.h"
#include "engine/io/Ulid.h"
#include "engine/scene/Node.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"

using CreateMode = TextDefines::CreateMode;
using Gallery = TextDefines::DesignGallery;

void DownloadCanvasPopup::Open(OnSelected onSelected, PopupMode mode) {
    auto param = std::make_shared<SceneParam>();
    param->mode = mode;
    param->onSelected = std::move(onSelected);
    sceneManager().OpenPopup<DownloadCanvasPopup>(param, false, true);
}

std::string DownloadCanvasPopup::explainText() const {
    switch (_param.mode) {
    case PopupMode::Use: return CreateMode::selectDowloadedCanvasTopTitle();
    case PopupMode::Save: return Gallery::CanvasSaveDestinationSelectPopTitle();
    case PopupMode::List: return Gallery::DowloadedCanvasListTitle();
    }
    // Reached only with a value outside the enum, as each mode returns above.
    return "";
}

std::string DownloadCanvasPopup::alertText() const { return CreateMode::downloadedCanvasNoCanvas(); }

std::string DownloadCanvasPopup::okBtnText() const {
    return _param.mode == PopupMode::List ? Gallery::NewDesignButton() : TextDefines::Common::ok();
}

std::string DownloadCanvasPopup::cancelBtnText() const {
    return _param.mode == PopupMode::List ? TextDefines::Common::close() : TextDefines::Common::cancel();
}

std::function<void(const std::string&)> DownloadCanvasPopup::onClickOk() {
    // Use and Save get no action here; InitWithParameter also hides their OK button.
    if (_param.mode != PopupMode::List) return nullptr;
    return [](const std::string&) {
        auto param = std::make_shared<CreateModeSelectScene::SceneParam>();
        param->isOpenDownloadCanvasPopup = true;
        sceneManager().ChangeScene<CreateModeSelectScene>(param);
    };
}

// Counts the same table that slotNames() lists, so the number of slots and their names cannot
// drift apart.
int DownloadCanvasPopup::_slotCount() const {
    return static_cast<int>(QuorDefines::downloadTemplateDefaultTitles().size());
}

std::vector<std::string> DownloadCanvasPopup::slotNames() const {
    std::vector<std::string> names;
    for (const auto& [name, title] : QuorDefines::downloadTemplateDefaultTitles()) names.push_back(name);
    return names;
}

void DownloadCanvasPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    // Stored before the base runs, because the overrides for texts, slots and taps read the mode
    // from _param. Without a matching parameter the defaults stay: Use, and no callback.
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) _param = *param;
    CreateModeCanvasBasePopup::InitWithParameter(sceneParam);
    if (auto* panel = popupPanel(); panel && panel->ok()) panel->ok()->node().SetActive(_param.mode == PopupMode::List);
}

void DownloadCanvasPopup::OnImageChanged(Thumb& thumb) {
    // Use needs a slot that holds a design; Save accepts blank and filled slots alike, so a
    // download can go into either.
    switch (_param.mode) {
    case PopupMode::Use: thumb.SetInteractable(thumb.hasThumb(), false, true); break;
    case PopupMode::Save: thumb.SetInteractable(true, false, true); break;
    // Shown as choosable, but the slots take no tap.
    case PopupMode::List: thumb.SetInteractable(true, false, false); break;
    }
    CreateModeCanvasBasePopup::OnImageChanged(thumb);
}

void DownloadCanvasPopup::OnClickThumb(Thumb& thumb) {
    CreateModeCanvasBasePopup::OnClickThumb(thumb);
    if (_param.mode == PopupMode::List) return;
    // The first argument tells the opener whether the slot already holds a design, which in Save
    // mode separates a filled slot from a blank one.
    if (_param.onSelected) _param.onSelected(thumb.hasThumb(), thumb.fileName);
}

// A slot without a design gives "" even when a valid id is passed. The text must have the exact
// ULID length and also parse, so an id one character short gives "".
std::string DownloadCanvasPopup::PreferenceValue(bool holdsDesign, const std::string& downloadId) {
    if (!holdsDesign || downloadId.size() != Engine::Io::Ulid::TextLength || !Engine::Io::Ulid::Parse(downloadId))
        return "";
    return downloadId;
}

void DownloadCanvasPopup::CheckCardStatus() {
    CreateModeCanvasBasePopup::CheckCardStatus();
    auto& prefs = Quor::QuorPreferences::downloadedDesignFileNameAndId();
    Quor::Core::OrderedDictionary<std::string, std::string> before;
    try {
        before = prefs.GetValue();
    } catch (const Quor::Core::PrefsReadError&) {
        // Rebuilt from the slots below.
    }
    bool changed = false;
    for (Thumb* element : elements()) {
        // A slot whose canvas is not loaded yet is skipped and keeps its previous entry; a later
        // check picks it up.
        if (!Quor::NameCardCache::DidLoadCanvas(element->fileName)) continue;
        // The callback below writes to this local by reference, which holds only because it runs
        // before LoadCanvasAsync returns. A null canvas leaves it empty.
        std::string downloadId;
        // Cached: answers at once.
        Quor::NameCardCache::LoadCanvasAsync(element->fileName, listFolder(), {},
                                             [&downloadId](Quor::NameCardCache::CanvasData canvas) {
                                                 if (canvas) downloadId = canvas->downloadId;
                                             });
        const std::string value = PreferenceValue(element->hasThumb(), downloadId);
        const auto old = before.find(element->fileName);
        // A slot missing from the old table counts as changed even if its value is "". For
        // example, a slot stored with an id whose design is now gone gives "", which differs from
        // the id, so the table is saved. After a read error before is empty, so the first loaded
        // slot already forces a save.
        if (old == before.end() || old->second != value) changed = true;
        Quor::CanvasManager::UpdateDownloadedFileNameAndIdPrefs(value, element->fileName, false);
    }
    // At most one save for the whole pass, and none here when each loaded slot matches its old
    // entry.
    if (changed) prefs.Save();
}

void DownloadCanvasPopup::BuildTemplate(Engine::Node& root) {
    Build<DownloadCanvasPopup, Quor::DownloadCanvasThumbnailListElement>(root, true);
}
