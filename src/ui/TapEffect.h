#pragma once
// TapEffect: a burst at every new touch; a touch held for half a second switches to a continuous
// effect that follows the finger until release.

#include "core/BaseScriptUpdate.h"
#include "ui/ParticleControl.h"

namespace Quor {

class TapEffect : public BaseScriptUpdate {
public:
    static constexpr float LoopEffectTime = 0.5f;
    // Above every page, popup and shield: the burst is drawn over whatever was touched.
    static constexpr int SortingOrder = 32000;
    static constexpr float BurstSize = 150;

    // The app's effect on host (the system manager's node, before its manager is added): the
    // component, a screen-filling canvas holding the content root, and the burst template.
    static Engine::Node& BuildOn(Engine::Node& host);

    Engine::Handle<ParticleControl> _tapEffect;
    Engine::Handle<Engine::RectTransform> _landScapeContentRoot;

    void ShowTapEffect(bool show);
    // The app's tap effect (on the system manager's node), when there is one; pages switch it.
    static void ShowInScene(bool show);
    void GroupUpdate() override;
    ParticleControl* effect() const { return _tap.get(); }
    bool shown() const { return _show; }

protected:
    void OnFirstFrame() override;

private:
    void MoveToTouch();

    Engine::Handle<ParticleControl> _tap;
    bool _show = true;
    float _touchTime = 0;
};

} // namespace Quor
