#pragma once
// SystemSoundComp: one row of the sound settings (BGM or SE): an on/off toggle, a volume slider
// 0..100 and the value text. Slider changes go to the sound manager's volumes at once.

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Material.h"
#include "engine/scene/Slider.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"

#include <functional>
#include <memory>

namespace Quor {

class SystemSoundComp : public Engine::Component {
public:
    enum class Setting { BGM = 0, SE = 1 };
    static constexpr float VolumeMin = 0.0f;
    static constexpr float VolumeMax = 100.0f;

    Setting _setting = Setting::BGM;
    Engine::Handle<Engine::Toggle> _toggleEvent;
    Engine::Handle<Engine::Slider> _slider;
    Engine::Handle<Engine::TextLabel> _textValue;
    std::shared_ptr<Engine::Material> _grayScaleMaterial;

    void Init(Setting mode, bool play, float value, std::function<void(bool, bool)> toggleAction);
    void SetInteractive(bool a);
    void TextValue(float value);
    void OnSliderPointerUp();

private:
    Engine::Subscription _toggleSubscription;
    Engine::Subscription _sliderSubscription;
};

} // namespace Quor
