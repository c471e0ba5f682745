#include "editor/CanvasConfirmPopupBase.h"

#include "card/model/NameCardCache.h"
#include "card/records/NameCardSaveData.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "editor/OpenCanvasThumbPreview.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

namespace {

constexpr const char* LocalFolder = "canvas/local/";

} // namespace

std::string CanvasConfirmPopupBase::okText() const { return TextDefines::Common::ok(); }

std::string CanvasConfirmPopupBase::lastSavedDateFmt() const { return TextDefines::CreateMode::lastSavedDateFmt(); }

std::string CanvasConfirmPopupBase::FormatDate(const std::string& fmt, const std::string& date) {
    return Quor::Core::StringFormat::Format(fmt, date);
}

void CanvasConfirmPopupBase::Init() {
    PopupScene::Init();
    if (auto* label = _date.get())
        label->text(FormatDate(lastSavedDateFmt(), TextDefines::CreateMode::emptyUpdateDate()));
}

void CanvasConfirmPopupBase::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<ConfirmBaseSceneParam>(sceneParam);
    if (param) _fileName = param->fileName;
    if (auto* panel = popupPanel()) {
        panel->labelText(param ? param->title : std::string());
        if (auto* cancel = panel->cancel()) cancel->SetText(TextDefines::Common::cancel());
        if (auto* ok = panel->ok()) ok->SetText(okText());
    }
    const std::string alert = alertText();
    if (auto* label = _alertText.get()) label->text(alert);
    if (auto* group = _alertGroup.get()) group->SetActive(!alert.empty());
}

void CanvasConfirmPopupBase::InitAsync(std::function<void()> onComplete) {
    Engine::Handle<CanvasConfirmPopupBase> self(this);
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    auto finish = [self, done] {
        if (auto* popup = self.get(); popup && *done) popup->PopupScene::InitAsync(std::exchange(*done, nullptr));
    };
    Quor::NameCardCache::LoadCanvasAsync(
        _fileName, LocalFolder, Quor::NameCardCache::RefObject(static_cast<Engine::Object*>(this)),
        [self, finish](Quor::NameCardCache::CanvasData canvas) {
            auto* popup = self.get();
            if (!popup) return;
            if (canvas && canvas->nameCardCanvasData) {
                const bool landscape = canvas->nameCardCanvasData->width > canvas->nameCardCanvasData->height;
                if (auto* p = popup->_landCardPreview.get()) p->node().SetActive(landscape);
                if (auto* p = popup->_porCardPreview.get()) p->node().SetActive(!landscape);
                if (auto* label = popup->_canvasName.get()) label->text(canvas->titleName);
                if (auto* preview = landscape ? popup->_landCardPreview.get() : popup->_porCardPreview.get()) {
                    const std::string fileName = popup->_fileName;
                    preview->Setup(fileName, [self, fileName](bool shown) {
                        auto* again = self.get();
                        if (!again || !shown) return;
                        Quor::NameCardCache::RequestCanvasUpdatedDateString(
                            fileName, LocalFolder, Quor::NameCardCache::RefObject(static_cast<Engine::Object*>(again)),
                            [self](std::string date) {
                                auto* dated = self.get();
                                if (!dated || date.empty()) return;
                                if (auto* label = dated->_date.get())
                                    label->text(FormatDate(dated->lastSavedDateFmt(), date));
                            });
                    });
                }
            }
            finish();
        },
        false, finish);
}

std::string CanvasConfirmPopupBase::dateText() const { return _date ? _date->text() : ""; }
std::string CanvasConfirmPopupBase::canvasNameText() const { return _canvasName ? _canvasName->text() : ""; }
bool CanvasConfirmPopupBase::alertShown() const { return _alertGroup && _alertGroup->activeSelf(); }

OpenCanvasThumbPreview* CanvasConfirmPopupBase::shownPreview() const {
    for (auto* preview : {_landCardPreview.get(), _porCardPreview.get()})
        if (preview && preview->node().activeSelf()) return preview;
    return nullptr;
}

void CanvasConfirmPopupBase::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_porCardPreview);
    v(_landCardPreview);
    v(_date);
    v(_canvasName);
    v(_alertText);
    v(_alertGroup);
}

Engine::Node& CanvasConfirmPopupBase::BuildParts(Engine::Node& root, CanvasConfirmPopupBase& popup) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1500, 960, true, true);
    popup._popupPanel.Reset(&panel);
    Engine::UiBuilder land = Engine::UiBuilder(panel.node()).Child("LandscapePreview");
    land.Pos(0, 90).Size(1300, 420);
    popup._landCardPreview.Reset(&OpenCanvasThumbPreview::BuildTemplate(land.node(), {560, 356}));
    Engine::UiBuilder por = Engine::UiBuilder(panel.node()).Child("PortraitPreview");
    por.Pos(0, 90).Size(1300, 520);
    popup._porCardPreview.Reset(&OpenCanvasThumbPreview::BuildTemplate(por.node(), {300, 472}));
    por.Active(false);
    Engine::UiBuilder name = Engine::UiBuilder(panel.node()).Child("CanvasName");
    name.Pos(0, -210).Size(1200, 60);
    popup._canvasName.Reset(&ScreenTemplates::Label(name.node(), "Label", "", 36, ScreenTemplates::Ink));
    Engine::UiBuilder date = Engine::UiBuilder(panel.node()).Child("Date");
    date.Pos(0, -270).Size(1200, 50);
    popup._date.Reset(&ScreenTemplates::Label(date.node(), "Label", "", 30, ScreenTemplates::Ink));
    Engine::UiBuilder alert = Engine::UiBuilder(panel.node()).Child("AlertGroup");
    alert.Pos(0, -330).Size(1200, 50);
    popup._alertGroup.Reset(&alert.node());
    popup._alertText.Reset(&ScreenTemplates::Label(alert.node(), "Label", "", 30, {0.85f, 0.15f, 0.2f, 1}));
    alert.Active(false);
    return panel.node();
}
