// The font-size panel in the card editor, in the app against an in-process quor-server: a card of
// 60 text objects, the first focused, its size window open (ObjectBaseParameterHelper's
// ShowFontSizeSlider, as the text menu's "サイズ" opens it) and its slider dragged through two
// frames of 60, one change a frame (each refits the text); against the same frames of the same
// page with the window closed and nothing dragged, in the same run. Frames run as the headless
// app runs them (update and layout; nothing is drawn). Goal: the dragged frames at most 1.5 x.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/AppUser.h"
#include "bench/support/BenchGoals.h"
#include "bench/support/CardGrid.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/TextObject.h"
#include "card/records/NameCardData.h"
#include "card/records/NameCardObjectSerializeData.h"
#include "core/TextDefines.h"
#include "editor/CreateNameCardScene.h"
#include "editor/ObjectBaseParameterHelper.h"
#include "editor/tools/CommonSingleSliderWindow.h"
#include "engine/scene/Slider.h"
#include "ui/WindowScene.h"

namespace {

constexpr int ObjectCount = 60;
constexpr int DragFrames = 120;

struct World : Bench::AppUser {
    Quor::TextObject* text = nullptr;

    World() {
        auto param = std::make_shared<CreateNameCardScene::SceneParam>();
        param->nameCardData = Bench::GridCard(ObjectCount, {120, 60}, [](int i) {
            return std::vector{Bench::GridRecord::Data::Create("type", "TextObject"),
                               Bench::GridRecord::Data::Create("text_string", "名刺テキスト" + std::to_string(i))};
        });
        screens().ChangeScene<CreateNameCardScene>(param);
        if (!Until([&] { return Page() && Page()->nameCardData() == param->nameCardData && screens().isAvalible(); }))
            throw std::runtime_error("the editor did not open");
        Frames(10);
        std::vector<Quor::TextObject*> texts;
        for (Quor::TextObject* t : Page()->_nameCard->GetSideObjects<Quor::TextObject>(true, false)) texts.push_back(t);
        if (texts.size() != ObjectCount) throw std::runtime_error("the card lacks its texts");
        text = texts.front();
        Page()->_nameCard->OnObjectFocus(text, true);
        Frames(5);
    }

    static CreateNameCardScene* Page() {
        auto* page = dynamic_cast<CreateNameCardScene*>(screens().currentScene());
        return page && page->isSceneLoaded() ? page : nullptr;
    }
    static CommonSingleSliderWindow* Window() {
        auto* w = screens().FindWindow<CommonSingleSliderWindow>();
        return w && w->isSceneLoaded() ? w : nullptr;
    }
    void OpenWindow() {
        if (Window()) return;
        ObjectBaseParameterHelper::ShowFontSizeSlider(text, TextDefines::CreateNameCard::windowTitleSizeChange());
        if (!Until([] { return Window() != nullptr && screens().isAvalible(); }))
            throw std::runtime_error("the size window did not open");
        Frames(30);
    }
    void CloseWindow() {
        WindowScene::CloseWindow<CommonSingleSliderWindow>();
        if (!Until([] { return Window() == nullptr && screens().isAvalible(); }))
            throw std::runtime_error("the size window did not close");
        Frames(30);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_DragFontSizeSlider60Objects(benchmark::State& state) {
    World& world = TheWorld();
    world.OpenWindow();
    Engine::Slider& slider = *World::Window()->_slider;
    for (auto _ : state)
        for (int frame = 0; frame < DragFrames; ++frame) {
            // Down and up again over a third of the range, as a finger drags.
            const float phase = static_cast<float>(frame) / static_cast<float>(DragFrames);
            slider.value(0.2f + 0.3f * std::abs(1.0f - 2.0f * phase));
            world.Frames(1);
        }
    world.CloseWindow();
}
BENCHMARK(BM_DragFontSizeSlider60Objects)->Unit(benchmark::kMillisecond);

void BM_BaselineFramesWindowClosed(benchmark::State& state) {
    World& world = TheWorld();
    world.CloseWindow();
    for (auto _ : state)
        for (int frame = 0; frame < DragFrames; ++frame) world.Frames(1);
}
BENCHMARK(BM_BaselineFramesWindowClosed)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal("frames dragging the font-size slider on 60 objects / the same frames, window closed",
                     {"BM_DragFontSizeSlider60Objects", ""}, {"BM_BaselineFramesWindowClosed", ""}, 1.5);
    return Bench::Main(argc, argv);
}
