#include "content/DownloadStatusPopup.h"

#include "engine/scene/Slider.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

#include <fmt/format.h>

using Quor::Core::Scene::QuorSceneManager;

namespace {

constexpr double BarTweenTime = 0.2;

float ProgressOf(int current, int max) {
    return max == 0 ? 0.0f : static_cast<float>(current) / static_cast<float>(max);
}

} // namespace

void DownloadStatusPopup::ShowDownloadStatus(int currentItemCount, int maxItemCount) {
    auto* popup = dynamic_cast<DownloadStatusPopup*>(QuorSceneManager::Instance().currentPopup());
    if (!popup || !ScreenType::Of<DownloadStatusPopup>().IsExactly(popup)) {
        OnPopupOpen(std::make_shared<SceneParam>(currentItemCount, maxItemCount), true);
        return;
    }
    const float progress = ProgressOf(currentItemCount, popup->_maxItemCount);
    popup->SetStatusText(progress);
    Engine::Slider* bar = popup->_statusBar.get();
    if (!bar) return;
    Engine::Handle<Engine::Slider> handle(bar);
    const bool finished = currentItemCount >= popup->_maxItemCount;
    Engine::TweenManager::Instance().Kill(bar);
    Engine::Tweens::To<float>([handle] { return handle ? handle->value() : 0.0f; },
                              [handle](float v) {
                                  if (auto* b = handle.get()) b->value(v);
                              },
                              progress, BarTweenTime)
        ->SetTarget(bar)
        .OnComplete([finished] {
            if (finished) OnPopupClose();
        });
}

void DownloadStatusPopup::OnPopupOpen(SceneParamPtr sceneParams, bool isImportant) {
    QuorSceneManager::Instance().OpenPopup<DownloadStatusPopup>(std::move(sceneParams), isImportant, true);
}

void DownloadStatusPopup::OnPopupClose() { QuorSceneManager::Instance().ClosePopup<DownloadStatusPopup>(); }

void DownloadStatusPopup::SetStatusText(float progress) {
    if (auto* text = _parcent.get()) text->text(fmt::format("{}%", progress * 100.0f));
}

void DownloadStatusPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    _closeable = false;
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) return;
    _maxItemCount = param->maxItemCount;
    const float progress = ProgressOf(param->currentItemCount, param->maxItemCount);
    SetStatusText(progress);
    if (auto* bar = _statusBar.get()) bar->SetValueWithoutNotify(progress);
}

void DownloadStatusPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_parcent);
    v(_statusBar);
}

void DownloadStatusPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1100, 520, false, false);
    auto& popup = root.AddComponent<DownloadStatusPopup>();
    popup._popupPanel.Reset(&panel);
    auto& bar = ScreenTemplates::ProgressBar(panel.node(), popup._parcent);
    popup._statusBar.Reset(&bar);
}
