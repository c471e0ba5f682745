/*
 * Shows either a mission's text or its banner in a popup. Open packs the values into a parameter,
 * Init hides both widgets, InitWithParameter fills in the text or keeps the banner URL, and
 * InitAsync reads that URL to decide whether a download comes before the base's own async step.
 * The steps depend on that order, since Init would hide a text that had already been shown.
 */
#include "social/MissionDetailPopup.h"

#include "content/DownloadImageManager.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::DownloadImageManager;
using Quor::ScreenTemplates;

namespace {
constexpr float ShieldFade = 0.2f;
}

void MissionDetailPopup::Open(std::int32_t missionId, const std::string& detailText, const std::string& bannerUrl) {
    auto param = std::make_shared<SceneParam>();
    param->missionId = missionId;
    param->detailText = detailText;
    param->bannerUrl = bannerUrl;
    sceneManager().OpenPopup<MissionDetailPopup>(param);
}

void MissionDetailPopup::Init() {
    PopupScene::Init();
    if (auto* banner = _bannerImg.get()) {
        banner->sprite(nullptr);
        banner->node().SetActive(false);
    }
    // Both parts start hidden and are switched on later by the step that fills them, so with
    // neither text nor URL the body stays empty.
    if (auto* label = _label.get()) label->node().SetActive(false);
    if (auto* panel = popupPanel()) panel->labelText(TextDefines::Mission::MissionDetailPopupTitle());
}

void MissionDetailPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A null parameter or one of another type fails the cast; the URL then stays as it was and no
    // text is shown.
    if (!param) return;
    _missionId = param->missionId;
    if (!param->detailText.empty()) {
        if (auto* label = _label.get()) {
            label->text(param->detailText);
            label->node().SetActive(true);
        }
        // Text wins over the banner: returning here leaves _bannerUrl unset, so InitAsync requests
        // no image even when the parameter carried a URL.
        return;
    }
    _bannerUrl = param->bannerUrl;
}

void MissionDetailPopup::InitAsync(std::function<void()> onComplete) {
    if (_bannerUrl.empty()) {
        PopupScene::InitAsync(std::move(onComplete));
        return;
    }
    if (auto* banner = _bannerImg.get()) banner->node().SetActive(true);
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Handle<MissionDetailPopup> self(this);
    DownloadImageManager::RequestImage(std::to_string(_missionId), DownloadImageManager::RequestType::MISSION_BANNER,
                                       _bannerUrl,
                                       [self, onComplete](const std::string&, std::shared_ptr<Engine::Sprite> sprite) {
                                           // Comes before the popup is looked up, so that the
                                           // loading shield also goes away when the popup was
                                           // destroyed during the download.
                                           Quor::ShieldManager::HideLoading(ShieldFade);
                                           auto* popup = self.get();
                                           if (!popup) return;
                                           if (auto* banner = popup->_bannerImg.get())
                                               banner->sprite(std::move(sprite));
                                           // The base step waits until the sprite is set, so the
                                           // popup does not go on without its banner. The
                                           // qualified name matters: a plain InitAsync call would
                                           // reach this override again and start another request.
                                           popup->PopupScene::InitAsync(onComplete);
                                       });
}

void MissionDetailPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_bannerImg);
    v(_label);
}

void MissionDetailPopup::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    Engine::Node& frame = ScreenTemplates::Frame(root, false);
    CommonPopup& panel = ScreenTemplates::Panel(frame, 1300, 820, false, true);
    auto& popup = root.AddComponent<MissionDetailPopup>();
    popup._popupPanel.Reset(&panel);
    // The body between the title bar and the buttons.
    UiBuilder body = UiBuilder(panel.node()).Child("Detail");
    body.Pos(0, 40).Size(1160, 480);
    UiBuilder banner = body.Child("Banner");
    banner.Size(1160, 290);
    popup._bannerImg = &banner.Add<Engine::Image>();
    UiBuilder text = body.Child("Text");
    text.Stretch();
    auto& label = ScreenTemplates::Label(text.node(), "Label", "", 40, ScreenTemplates::Ink);
    label.richText(false); // the server's text as it is
    label.wordWrapping(true);
    popup._label = &label;
}
