#pragma once
// BackKeyManager: hands each accepted press of the device back key (Escape) to exactly one
// screen: the shown popup, else the current window, else the current page. Presses closer than
// 0.6 s to the last accepted one are ignored.

#include "core/BaseScriptUpdate.h"

class BackKeyManager : public BaseScriptUpdate {
public:
    static constexpr float interval = 0.6f;

    void GroupUpdate() override;

private:
    float _nextProcessAvalibleAt = 0;
};
