/*
 * Gathers child buttons as tabs, numbered in the order found, and turns a click on one into a
 * selection plus an onClickButton event. Selection is shown through the buttons' locked activate
 * image, which TabButton extends with colour and animation.
 */
#include "ui/CommonButtonGroup.h"

#include "engine/scene/Selectable.h"
#include "ui/ObjectAnimation.h"

#include <algorithm>

void CommonButtonGroup::Init() {
    _myBtnChilds.clear();
    for (auto* button : GetComponentsInChildren<CommonButton>(false)) {
        const int index = static_cast<int>(_myBtnChilds.size());
        _myBtnChilds.emplace_back(button);
        // Init may run again; a button recognised by its instance id is not subscribed twice, so
        // one click is reported once.
        const bool known = std::any_of(_listening.begin(), _listening.end(),
                                       [&](const Listening& l) { return l.button == button->instanceId(); });
        if (known || !button->btn()) continue;
        _listening.push_back(
            {button->instanceId(), button->btn()->onClick.Subscribe([this, index] { OnClick(index); })});
    }
}

void CommonButtonGroup::OnFirstFrame() {
    BaseScript::OnFirstFrame();
    if (_myBtnChilds.empty()) Init();
    if (activateFirstOnStart) OnClick(0);
}

void CommonButtonGroup::OnClick(int index) {
    ChangeActiveButton(index);
    if (onClickButton.listenerCount() > 0) onClickButton.Invoke(index);
}

void CommonButtonGroup::ChangeActiveButton(int index) {
    if (index < 0 || index >= buttonCount()) return;
    auto* selected = _myBtnChilds[static_cast<std::size_t>(index)].get();
    // Clicks arrive from the engine button, not through CommonButton::OnClick, so a drag has to be
    // ruled out here.
    if (!selected || selected->isDragging) return;
    for (auto& tab : _myBtnChilds)
        if (auto* t = tab.get()) t->UnlockActivateImage();
    // Comes after the loop, which unlocks the selected tab too.
    selected->LockActivateImage();
}

void TabButton::OnCreate() {
    CommonButton::OnCreate();
    // Read after the base call, which finds the labels.
    _baseColor = GetTextColor();
}

void TabButton::PlayKey(const char* key) {
    if (auto* animation = _animation.get()) animation->Play(key);
}

void TabButton::LockActivateImage() {
    CommonButton::LockActivateImage();
    SetTextColor(_activeColor);
    PlayKey("up");
}

void TabButton::UnlockActivateImage() {
    CommonButton::UnlockActivateImage();
    SetTextColor(_baseColor);
    PlayKey("down");
}
