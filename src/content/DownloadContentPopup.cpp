/*
 * Ties each progress update to the popup of the download it was made for. Open numbers a session
 * and hands the number to the popup, and UpdateProgress runs a routine that waits for that popup
 * to be current and loaded before touching its text and bar. The two static counters decide which
 * sessions have ended, so Open must come before the updates that belong to it.
 */
#include "content/DownloadContentPopup.h"

#include "core/AsyncOperationRunner.h"
#include "core/ProcessState.h"
#include "engine/scene/Slider.h"
#include "engine/scene/Text.h"
#include "ui/QuorSceneManager.h"

#include <fmt/format.h>

#include <algorithm>

using Quor::Core::Scene::QuorSceneManager;

namespace {

// The live popup opened for `session`, or null.
DownloadContentPopup* PopupOf(std::uint64_t session) {
    for (auto* window : QuorSceneManager::Instance().windowList())
        if (auto* popup = dynamic_cast<DownloadContentPopup*>(window); popup && popup->session() == session)
            return popup;
    return nullptr;
}

Engine::Routine CoUpdateProgress(float progress, std::function<void()> onClose, std::uint64_t session) {
    DownloadContentPopup* popup = nullptr;
    for (;;) {
        // The cast gives null when no popup is current or when another kind is on top, so the
        // routine waits behind a dialog, trying again after each yield.
        auto* current = dynamic_cast<DownloadContentPopup*>(QuorSceneManager::Instance().currentPopup());
        if (current && current->session() == session && current->isSceneLoaded()) {
            popup = current;
            break;
        }
        // Its popup is gone, or its download ended before the popup could open.
        if (DownloadContentPopup::SessionClosed(session) && !PopupOf(session)) {
            if (onClose) onClose();
            co_return;
        }
        co_yield nullptr;
    }
    if (auto* text = popup->_parcent.get()) text->text(DownloadContentPopup::FormatProgress(progress));
    popup->TweenBar(progress, [progress, onClose, session] {
        if (progress < 1.0f) return;
        if (onClose) onClose();
        // Only this update's popup: onClose may already have opened the next download's.
        DownloadContentPopup::CloseSession(session);
    });
}

} // namespace

void DownloadContentPopup::Open() {
    ++_openedSessions;
    [[maybe_unused]] static const bool reset = Quor::Core::ProcessState::AddReset([] {
        _openedSessions = 0;
        _closedSessions = 0;
    });
    QuorSceneManager::Instance().OpenPopup<DownloadContentPopup>(std::make_shared<SceneParam>(_openedSessions), true,
                                                                 true);
}

void DownloadContentPopup::ClosePopup() { CloseSession(_openedSessions); }

void DownloadContentPopup::CloseSession(std::uint64_t session) {
    // The maximum keeps the mark from falling: if session 2 is already closed and the bar of
    // session 1 then arrives, the mark stays 2, and session 2 does not count as open again.
    _closedSessions = std::max(_closedSessions, session);
    QuorSceneManager::Instance().ClosePopup<DownloadContentPopup>();
}

bool DownloadContentPopup::SessionClosed(std::uint64_t session) { return _closedSessions >= session; }

void DownloadContentPopup::UpdateProgress(float progress, std::function<void()> onClose) {
    // An update sent before the first Open carries session 0, which counts as closed from the
    // start (0 >= 0), so its onClose runs instead of waiting for ever.
    Quor::AsyncOperationRunner::Run(CoUpdateProgress(progress, std::move(onClose), _openedSessions));
}

void DownloadContentPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    // With a parameter of another type the session stays 0, which counts as closed, so SceneStart
    // closes the popup.
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) _session = param->session;
}

void DownloadContentPopup::SceneStart() {
    PopupScene::SceneStart();
    // The download it was opened for already ended (it opened late, behind a dialog).
    if (SessionClosed(_session)) QuorSceneManager::Instance().ClosePopup<DownloadContentPopup>();
}

std::string DownloadContentPopup::FormatProgress(float progress) {
    return fmt::format("{:.1f}%", static_cast<double>(progress) * 100.0);
}

void DownloadContentPopup::Init() {
    PopupScene::Init();
    _closeable = false;
    if (auto* bar = _statusBar.get()) bar->SetValueWithoutNotify(0);
    if (auto* text = _parcent.get()) text->text("0%");
}

void DownloadContentPopup::BuildTemplate(Engine::Node& root) { BuildProgressTemplate<DownloadContentPopup>(root); }
