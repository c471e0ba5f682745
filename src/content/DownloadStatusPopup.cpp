/*
 * Shows item-count progress in a single popup that ShowDownloadStatus both opens and moves. The
 * first call opens it and InitWithParameter sets the total, text and bar; later calls set the text
 * and tween the bar, and the one whose count reaches the total closes the popup when the bar
 * arrives.
 */
#include "content/DownloadStatusPopup.h"

#include "engine/scene/Slider.h"
#include "engine/scene/Text.h"
#include "ui/QuorSceneManager.h"

#include <fmt/format.h>

using Quor::ScreenType;
using Quor::Core::Scene::QuorSceneManager;

namespace {

float ProgressOf(int current, int max) {
    // The casts make 3 of 4 give 0.75 and not 0; a total of zero gives 0 instead of a division by
    // zero.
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
    // Worked out now and captured by value, so the tween's callback needs nothing from the popup,
    // which may be gone by then.
    const bool finished = currentItemCount >= popup->_maxItemCount;
    popup->TweenBar(progress, [finished] {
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

void DownloadStatusPopup::BuildTemplate(Engine::Node& root) { BuildProgressTemplate<DownloadStatusPopup>(root); }
