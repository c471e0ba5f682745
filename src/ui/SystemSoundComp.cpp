/*
 * Connects one settings row to the sound manager: Init fills the toggle and slider silently, then
 * subscribes to their changes. Toggle changes go to the caller's action, while slider changes are
 * written straight to the BGM or SE volume, chosen by _setting, and to the value text.
 */
#include "ui/SystemSoundComp.h"

#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "ui/QuorColor.h"
#include "ui/SoundManager.h"

#include <cmath>
#include <string>

namespace Quor {

void SystemSoundComp::Init(Setting mode, bool play, float value, std::function<void(bool, bool)> toggleAction) {
    _setting = mode;
    // Dropping the old subscriptions first keeps a second Init from leaving two handlers on one
    // control.
    _toggleSubscription = {};
    _sliderSubscription = {};
    if (Engine::Toggle* toggle = _toggleEvent.get()) {
        toggle->SetIsOnWithoutNotify(play);
        _toggleSubscription = toggle->onValueChanged.Subscribe([toggleAction](bool isOn) {
            if (toggleAction) toggleAction(isOn, true);
        });
    }
    // The second argument tells the action whether the user made the change: false for this
    // initial call, true from the toggle.
    if (toggleAction) toggleAction(play, false);
    if (Engine::Slider* slider = _slider.get()) {
        slider->minValue(VolumeMin);
        slider->maxValue(VolumeMax);
        // Volumes run from 0 to 1 and the slider from 0 to 100, so 0.35 becomes 35 and the handler
        // divides it back.
        slider->SetValueWithoutNotify(value * 100);
        TextValue(slider->value());
        _sliderSubscription = slider->onValueChanged.Subscribe([this](float v) {
            if (_setting == Setting::BGM)
                SoundManager::bgmVolume(v / 100);
            else
                SoundManager::seVolume(v / 100);
            TextValue(v);
        });
    }
}

void SystemSoundComp::TextValue(float value) {
    // Fractions are dropped, not rounded: 79.9 shows as 79.
    if (Engine::TextLabel* text = _textValue.get()) text->text(std::to_string(static_cast<int>(std::trunc(value))));
}

void SystemSoundComp::SetInteractive(bool a) {
    Engine::Slider* slider = _slider.get();
    if (!slider) return;
    slider->interactable(a);
    if (Engine::RectTransform* fill = slider->fillRect().get())
        if (auto* img = fill->node().GetComponent<Engine::Image>())
            img->color(a ? QuorColor::common().pink : QuorColor::common().uninteractive);
    if (Engine::RectTransform* handle = slider->handleRect().get())
        if (auto* img = handle->node().GetComponent<Engine::Image>()) img->material(a ? nullptr : _grayScaleMaterial);
}

void SystemSoundComp::OnSliderPointerUp() {
    if (Engine::Slider* slider = _slider.get(); slider && slider->interactable()) SoundManagerEx::Play(Se::se_001);
}

} // namespace Quor
