#pragma once
// HomeNameCard: the sound of the home card's slide-in: the animation's event SlideInEvent plays
// se_002.

#include "core/BaseScript.h"

class HomeNameCard : public BaseScript {
public:
    static constexpr const char* SlideInEvent = "PlaySlideInSE";

    void PlaySlideInSE();

protected:
    void OnCreate() override;
};
