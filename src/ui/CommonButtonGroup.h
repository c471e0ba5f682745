#pragma once
// CommonButtonGroup keeps one of its child buttons selected (tabs); TabButton is a button whose
// label colour and "up"/"down" animation follow its selection.

#include "core/BaseScript.h"
#include "engine/scene/Color.h"
#include "engine/scene/Event.h"
#include "ui/CommonButton.h"

#include <cstddef>
#include <vector>

class CommonButtonGroup : public BaseScript {
public:
    const std::vector<Engine::Handle<CommonButton>>& tabs() const { return _myBtnChilds; }
    int buttonCount() const { return static_cast<int>(_myBtnChilds.size()); }

    // Collects the active buttons below (this node included) and listens to their clicks once.
    void Init();
    void OnClick(int index);
    void ActivateAtIndex(int index = 0) { OnClick(index); }
    void ChangeActiveButton(int index);

    Engine::Event<int> onClickButton;
    // Template setting: the first frame selects tab 0. Screens that open on another tab turn it off
    // and activate their tab themselves.
    bool activateFirstOnStart = true;

protected:
    void OnFirstFrame() override;

private:
    std::vector<Engine::Handle<CommonButton>> _myBtnChilds;
    struct Listening {
        Engine::InstanceId button;
        Engine::Subscription subscription;
    };
    std::vector<Listening> _listening;
};

class TabButton : public CommonButton {
public:
    Engine::Color _activeColor{0.91f, 0.31f, 0.48f, 1};

    void LockActivateImage() override;
    void UnlockActivateImage() override;
    Engine::Color baseColor() const { return _baseColor; }

protected:
    void OnCreate() override;

private:
    void PlayKey(const char* key);
    Engine::Color _baseColor = Engine::Color::white();
};
