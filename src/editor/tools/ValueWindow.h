#pragma once
// ValueWindow: what the editor's value windows share: a framed panel whose title is the caller's
// label and whose ok and cancel just close; the back key hides the editor's side menu when it is
// open (which closes every value window with it), else closes this window alone.

#include "engine/scene/Event.h"
#include "ui/WindowScene.h"

#include <functional>

#include <string>

namespace Engine {
class Slider;
class InputField;
class TextLabel;
} // namespace Engine

class ValueWindow : public WindowScene {
public:
    void OnPressAndroidBackKey() override;

protected:
    void SetTitle(const std::string& label);
    // The frame and the w×h panel; returns the panel, already set as the window's.
    static CommonPopup& BuildPanel(Engine::Node& root, ValueWindow& window, float w, float h);
    // One row of a slider window at height y of the panel: the end labels, a 0..1 slider and
    // its number field.
    struct SliderRow {
        Engine::Slider* slider = nullptr;
        Engine::InputField* number = nullptr;
        Engine::TextLabel* down = nullptr;
        Engine::TextLabel* up = nullptr;
    };
    static SliderRow BuildSliderRow(Engine::Node& panel, const std::string& name, float y);
    // The end of an edit of a number field: a typed number on the display range min..max becomes
    // a 0..1 value for `apply`; text that is no number changes nothing.
    static Engine::Subscription BindNumberField(Engine::InputField* field, float min, float max,
                                                std::function<void(float)> apply);
    // Sets a number field's text without its change events.
    static void ShowNumber(Engine::InputField* field, int number);
    // A row's slider reports to `report`, set to the caller's output, through `check` (the
    // window's snap); the default value is then set, which reports like a user's change.
    static void ListenToSlider(Engine::Slider* slider, std::function<void(float)>& report,
                               std::function<void(float)> output, std::function<void(float)> check, float defaultValue);
    // A row's number field shows the default on the display range min..max and, after each
    // report, the value reported (`rounding` added before it is cut to a whole number); a typed
    // number reports and moves the slider.
    static Engine::Subscription BindRowNumber(Engine::Handle<Engine::InputField>& field,
                                              Engine::Handle<Engine::Slider>& slider,
                                              std::function<void(float)>& report, float min, float max,
                                              float defaultValue, float rounding);
};
