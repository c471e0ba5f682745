/*
 * Runs the popup that edits four corner colours and reports the whole gradient after each change.
 * The preview's gradient holds the current colours, and SetColor copies each one to the add
 * button's gradient and to the matching corner button's image. Init caches the components found on
 * the template's buttons, InitWithParameter shows the starting colours, and SceneStart wires the
 * taps. A tap on a corner opens the colour picker, whose callback goes through SetColor and then
 * SendAction. SetPresetObject reads the saved gradients afresh after a save or a delete.
 */
#include "editor/tools/CommonGradientPickerWindow.h"

#include "editor/tools/CommonColorPickerWindow.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/GraphicEffects.h"
#include "engine/scene/UiBuilder.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"
#include "ui/CommonButton.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

namespace {

// Index 0 to 3 means color1 to color4 here and in SetColors, and the corner buttons use the same
// order. Changing the order in one place alone would swap corners.
std::array<Engine::Color, 4> ColorsOf(const Engine::GraphicGradient& g) {
    return {g.color1(), g.color2(), g.color3(), g.color4()};
}

void SetColors(Engine::GraphicGradient& g, const std::array<Engine::Color, 4>& c) {
    g.color1(c[0]);
    g.color2(c[1]);
    g.color3(c[2]);
    g.color4(c[3]);
}

// The colours sit behind four separate setters, so one is changed by reading all four, replacing
// one and writing all back. index must be 0 to 3; it is not checked.
void SetColorAt(Engine::GraphicGradient& g, int index, Engine::Color c) {
    auto colors = ColorsOf(g);
    colors[static_cast<std::size_t>(index)] = c;
    SetColors(g, colors);
}

} // namespace

void CommonGradientPickerWindow::Open(std::string label, std::function<void(const GradientPreset&)> output,
                                      std::optional<GradientPreset> color) {
    auto param = std::make_shared<SceneParam>();
    param->label = std::move(label);
    param->output = std::move(output);
    param->color = std::move(color);
    OnWindowOpen(std::move(param));
}

void CommonGradientPickerWindow::OnWindowOpen(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenWindow<CommonGradientPickerWindow>(std::move(param));
}

void CommonGradientPickerWindow::Init() {
    ValueWindow::Init();
    if (auto* add = _createGradientButton.get())
        _createGradient.Reset(add->node().GetComponent<Engine::GraphicGradient>());
    // The image and group arrays share the index of _colorSelectButton. A missing button leaves
    // its two handles empty, and the later uses test for that.
    for (std::size_t i = 0; i < _colorSelectButton.size(); ++i)
        if (auto* button = _colorSelectButton[i].get()) {
            _colorSelectButtonImage[i].Reset(button->node().GetComponent<Engine::Image>());
            _colorSelectButtonCanvasGroup[i].Reset(&button->node().GetOrAddComponent<Engine::CanvasGroup>());
        }
}

void CommonGradientPickerWindow::InitWithParameter(const SceneParamPtr& sceneParam) {
    ValueWindow::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A parameter of another type, or none, becomes an empty one: blank title, no output, and the
    // template's colours stay.
    if (!param) param = std::make_shared<SceneParam>();
    SetTitle(param->label);
    _onValueChange = param->output;
    // Shown, not reported.
    if (param->color) SyncColor(param->color->ToArray());
}

void CommonGradientPickerWindow::SceneStart() {
    ValueWindow::SceneStart();
    if (auto* preview = _preview.get()) _cvg.Reset(&preview->node().GetOrAddComponent<Engine::CanvasGroup>());
    for (int i = 0; i < 4; ++i) SetSelectButton(i);
    SetPresetObject();
    // Without a starting colour SyncColor has not run, so the add button takes the preview's
    // colours here. With one, this writes the same values again.
    if (auto* add = _createGradient.get())
        if (auto* preview = _preview.get()) SetColors(*add, ColorsOf(*preview));
    if (auto* clear = _clear.get())
        clear->SetOnClick([this] {
            SyncColor({Engine::Color::clear(), Engine::Color::clear(), Engine::Color::clear(), Engine::Color::clear()});
            SendAction();
        });
}

// Only shows the colours. A caller that means a user's change follows it with SendAction, so four
// corners give one report instead of four.
void CommonGradientPickerWindow::SyncColor(const std::array<Engine::Color, 4>& colors) {
    for (int i = 0; i < 4; ++i) SetColor(i, colors[static_cast<std::size_t>(i)]);
}

void CommonGradientPickerWindow::SetColor(int index, Engine::Color c) {
    if (auto* preview = _preview.get()) SetColorAt(*preview, index, c);
    if (auto* add = _createGradient.get()) SetColorAt(*add, index, c);
    if (auto* image = _colorSelectButtonImage[static_cast<std::size_t>(index)].get()) image->color(c);
}

std::array<Engine::Color, 4> CommonGradientPickerWindow::PreviewColors() const {
    if (auto* preview = _preview.get()) return ColorsOf(*preview);
    return {};
}

void CommonGradientPickerWindow::SetSelectButton(int index) {
    auto* button = _colorSelectButton[static_cast<std::size_t>(index)].get();
    if (!button) return;
    button->SetOnClick([this, index] {
        Engine::CanvasGroup* preview = _cvg.get();
        if (preview) {
            // Every fade is tied to the preview, so this tap ends the last one's too.
            Engine::TweenManager::Instance().Kill(preview);
            // The preview vanishes at once and the corner buttons show in full; after FadeDelay
            // both fade back over FadeTime. With 2 and 1, the preview starts to return at 2 and is
            // full at 3, just as the buttons reach 0.
            preview->alpha(0);
            auto fadeIn = Engine::SceneTweens::Fade(*preview, 1, FadeTime);
            fadeIn->SetDelay(FadeDelay);
            for (auto& group : _colorSelectButtonCanvasGroup)
                if (auto* g = group.get()) {
                    g->alpha(1);
                    auto fadeOut = Engine::SceneTweens::Fade(*g, 0, FadeTime);
                    fadeOut->SetDelay(FadeDelay);
                    fadeOut->SetTarget(Engine::SceneTweens::TargetOf(*preview));
                }
        }
        const auto* image = _colorSelectButtonImage[static_cast<std::size_t>(index)].get();
        // Read at the tap, not when the button was wired, so the picker opens on the corner's
        // present colour.
        const Engine::Color current = image ? image->color() : Engine::Color::white();
        // The picker keeps the callback and may call it after this window has gone, so it holds a
        // handle and tests it on each call instead of capturing this.
        Engine::Handle<CommonGradientPickerWindow> self(this);
        CommonColorPickerWindow::Open(
            std::string(ColorSelectTitle),
            [self, index](Engine::Color c) {
                if (auto* w = self.get()) {
                    w->SetColor(index, c);
                    w->SendAction();
                }
            },
            current);
    });
}

void CommonGradientPickerWindow::SendAction() {
    if (_onValueChange) _onValueChange(GradientPreset(PreviewColors()));
}

void CommonGradientPickerWindow::SetPresetObject() {
    const auto saved = GradientPreset::Load();
    if (auto* add = _createGradientButton.get()) add->SetOnClick([this] { SavePreset(); });
    // Hiding all buttons first clears the one left over when the list has become shorter. With 3
    // saved gradients and 10 buttons, shown is 3 and buttons 3 to 9 stay hidden.
    for (auto& handle : _gradientPresetButton)
        if (auto* b = handle.get()) b->node().SetActive(false);
    const std::size_t shown = std::min(saved.size(), _gradientPresetButton.size());
    for (std::size_t i = 0; i < shown; ++i) {
        auto* button = _gradientPresetButton[i].get();
        auto* effect = button ? button->node().GetComponent<Engine::GraphicGradient>() : nullptr;
        // Skipping the slot, rather than moving later gradients up, keeps button i on saved
        // gradient i; the long press passes that i to DeletePreset.
        if (!effect) continue;
        button->node().SetActive(true);
        SetColors(*effect, saved[i].ToArray());
        Engine::Handle<Engine::GraphicGradient> handle(effect);
        button->SetOnClick([this, handle] {
            if (auto* e = handle.get()) OnClickPreset(*e);
        });
        button->SetOnLongPress([this, i] { DeletePreset(static_cast<int>(i)); });
    }
    // At the maximum the add button goes away, which is what stops a further save from this
    // window; a delete brings it back through this same line.
    if (auto* add = _createGradientButton.get())
        add->node().SetActive(static_cast<int>(saved.size()) < GradientPreset::MaxCount);
}

void CommonGradientPickerWindow::OnClickPreset(const Engine::GraphicGradient& effect) {
    SyncColor(ColorsOf(effect));
    SendAction();
}

// Takes the colours from the corner images, then rebuilds the strip so that the new gradient gets
// a button and the add button is checked against the limit.
void CommonGradientPickerWindow::SavePreset() {
    std::array<Engine::Color, 4> colors;
    for (std::size_t i = 0; i < 4; ++i)
        if (auto* image = _colorSelectButtonImage[i].get()) colors[i] = image->color();
    GradientPreset::Save(GradientPreset(colors));
    SetPresetObject();
}

// index is a position in the saved list. Positions shift after a delete, so SetPresetObject must
// run again to rewire the buttons before the next one.
void CommonGradientPickerWindow::DeletePreset(int index) {
    Engine::Handle<CommonGradientPickerWindow> self(this);
    CommonColorPickerWindow::ConfirmDeletePreset([self, index] {
        // The deletion needs no window, so it goes ahead once confirmed even if this one has
        // closed; only the redraw depends on the handle.
        GradientPreset::Delete(index);
        if (auto* w = self.get()) w->SetPresetObject();
    });
}

// Covers the handles cached at run time as well as the template's; a handle added to the class
// needs a line here for the visitor to reach it.
void CommonGradientPickerWindow::VisitReferences(Engine::ReferenceVisitor& v) {
    ValueWindow::VisitReferences(v);
    v(_preview);
    for (auto& b : _colorSelectButton) v(b);
    v(_createGradientButton);
    for (auto& b : _gradientPresetButton) v(b);
    v(_clear);
    v(_cvg);
    v(_createGradient);
    for (auto& i : _colorSelectButtonImage) v(i);
    for (auto& g : _colorSelectButtonCanvasGroup) v(g);
}

namespace {

// The gradient goes on the same node as the button because Init and SetPresetObject look it up
// there with GetComponent.
CommonButton& GradientButton(Engine::Node& parent, const std::string& name, float x, float y, float size) {
    Engine::UiBuilder b = Engine::UiBuilder(parent).Child(name);
    b.Pos(x, y).Size(size, size);
    ScreenTemplates::Fill(b.node(), Engine::Color::white());
    b.Add<Engine::GraphicGradient>();
    return b.Add<CommonButton>();
}

} // namespace

void CommonGradientPickerWindow::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    auto& window = root.AddComponent<CommonGradientPickerWindow>();
    CommonPopup& panel = BuildPanel(root, window, 1300, 900);

    // The four colour buttons sit on the preview's corners; they show while a colour is chosen.
    UiBuilder previewNode = UiBuilder(panel.node()).Child("Preview");
    previewNode.Pos(0, 120).Size(420, 300);
    ScreenTemplates::Fill(previewNode.node(), Engine::Color::white());
    window._preview.Reset(&previewNode.Add<Engine::GraphicGradient>());
    const float cx[4] = {-300, 300, -300, 300}, cy[4] = {20, 20, 220, 220}; // bottom left, right, top left, right
    for (int i = 0; i < 4; ++i) {
        Engine::UiBuilder b = UiBuilder(panel.node()).Child("Color" + std::to_string(i + 1));
        b.Pos(cx[i], cy[i]).Size(140, 140);
        ScreenTemplates::Fill(b.node(), Engine::Color::white());
        auto& button = b.Add<CommonButton>();
        // Only the alpha is 0; the node stays active. Init picks up this same group for the fades.
        b.Add<Engine::CanvasGroup>().alpha(0);
        window._colorSelectButton[static_cast<std::size_t>(i)].Reset(&button);
    }
    window._clear.Reset(
        &ScreenTemplates::Button(panel.node(), "Clear", "クリア", ScreenTemplates::Negative, 500, 120, 200, 100));

    // The saved gradients (two rows of five) and the add button after them.
    for (int i = 0; i < GradientPreset::MaxCount; ++i)
        window._gradientPresetButton.emplace_back(&GradientButton(
            panel.node(), "Preset" + std::to_string(i), -440.0f + 150 * (i % 5), -120.0f - 150 * (i / 5), 120));
    // Its y lies midway between the preset rows at -120 and -270. In those rows, preset 7 stands
    // at x = -440 + 150 * 2 = -140 and y = -120 - 150 * 1 = -270.
    window._createGradientButton.Reset(&GradientButton(panel.node(), "AddPreset", 400, -195, 120));
    ScreenTemplates::Label(window._createGradientButton->node(), "Plus", "+", 56, ScreenTemplates::Ink);
}
