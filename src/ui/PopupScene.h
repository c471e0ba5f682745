#pragma once
// PopupScene: a modal popup over the shared dimmer. A popup that is not closeable ignores the
// dimmer tap and the back key; an important one sits above the loading shield.

#include "engine/scene/Color.h"
#include "ui/WindowScene.h"

class PopupScene : public WindowScene {
public:
    // The palette's dimmer colour.
    static constexpr Engine::Color DefaultShieldColor{0, 0, 0, 0.6f};

    bool isImportant() const { return _isImportant; }
    void isImportant(bool value) { _isImportant = value; }
    bool closeable() const { return _closeable; }

    virtual Engine::Color popupShieldColor() const { return DefaultShieldColor; }
    virtual void OnClickShield();
    void OnPressAndroidBackKey() override;

protected:
    bool _closeable = true;

private:
    bool _isImportant = false;
};
