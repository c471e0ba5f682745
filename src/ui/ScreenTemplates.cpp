/*
 * Builds the node trees of the built-in screens in code, with functions that add children and
 * components under the node they are given. Frame is the base: PageLayout fills it and insets a
 * content node, ListPageLayout puts a scrolling list inside that, and FramedPopupLayout places a
 * Panel in it. Fill, Label and Button are the pieces the larger ones are made of. Panel, ToggleRow
 * and ProgressBar also set the handles to the parts they make, so those need not be looked up by
 * name afterwards.
 */
#include "ui/ScreenTemplates.h"

#include "core/DisplayAdjuster.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/Slider.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/CommonToggleButton.h"
#include "ui/FadeAnimationPlayer.h"

using Engine::UiBuilder;
using Quor::FadeAnimationPlayer;
using Quor::ScreenTemplates;

Engine::Node& ScreenTemplates::Frame(Engine::Node& root, bool animated) {
    UiBuilder(root).Stretch();
    root.AddComponent<Engine::Canvas>();
    root.AddComponent<Quor::Core::DisplayAdjuster>();
    UiBuilder content = UiBuilder(root).Child("Content");
    content.Stretch();
    UiBuilder body = content.Child("Body");
    body.Stretch();
    if (animated) body.Add<FadeAnimationPlayer>();
    return body.node();
}

Engine::Image& ScreenTemplates::Fill(Engine::Node& node, Engine::Color color) {
    auto& image = node.AddComponent<Engine::Image>();
    image.color(color);
    return image;
}

Engine::TextLabel& ScreenTemplates::Label(Engine::Node& parent, std::string name, const std::string& text, float size,
                                          Engine::Color color, Engine::TextAlignment alignment) {
    UiBuilder b = UiBuilder(parent).Child(std::move(name));
    b.Stretch();
    auto& label = b.Add<Engine::RichText>();
    label.text(text);
    label.fontSize(size);
    label.color(color);
    label.alignment(alignment);
    // A label covers its whole parent, so as a raycast target it would take the taps meant for the
    // button face below.
    label.raycastTarget(false);
    return label;
}

namespace {

// The pressed face: a grey texel that darkens the face colour it is tinted with.
std::shared_ptr<Engine::Sprite> PressedSprite() {
    // Built on the first call and shared by all buttons. The face tint multiplies the grey, so
    // Positive's red of 0.91 shows as about 0.68 when pressed.
    static const std::shared_ptr<Engine::Sprite> sprite = [] {
        auto texture = std::make_shared<Engine::Texture2D>(1, 1);
        texture->SetPixel(0, 0, {0.75f, 0.75f, 0.75f, 1});
        texture->Apply();
        return std::make_shared<Engine::Sprite>(texture, "ButtonPressed");
    }();
    return sprite;
}

} // namespace

CommonButton& ScreenTemplates::Button(Engine::Node& parent, std::string name, const std::string& text,
                                      Engine::Color face, float x, float y, float w, float h) {
    UiBuilder b = UiBuilder(parent).Child(std::move(name));
    b.Pos(x, y).Size(w, h);
    Fill(b.node(), face);
    Label(b.node(), "Label", text, 40, Engine::Color::white());
    b.node().AddComponent<Engine::Button>();
    // Added after the face, label and Engine::Button, so that these already exist when the
    // component is created.
    auto& button = b.Add<CommonButton>();
    button.SetActivateSprite(PressedSprite());
    return button;
}

// Children are added back to front: shadow, face, title bar, then buttons. Adding the face later
// would let it cover the rest. The handle of a button that is not asked for is left unset.
CommonPopup& ScreenTemplates::Panel(Engine::Node& parent, float w, float h, bool withOk, bool withCancel) {
    UiBuilder frame = UiBuilder(parent).Child("Panel");
    frame.Size(w, h);
    // A soft shadow under the face.
    UiBuilder shadow = frame.Child("Shadow");
    shadow.Stretch(-8, -14, -8, -2);
    Fill(shadow.node(), {0, 0, 0, 0.25f}).raycastTarget(false);
    UiBuilder face = frame.Child("Face");
    face.Stretch();
    Fill(face.node(), PanelFace);
    UiBuilder titleBar = frame.Child("TitleBar");
    // Anchored along the full top edge with its pivot there, the bar takes the frame's width and
    // hangs 120 units down.
    titleBar.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 120);
    Fill(titleBar.node(), PanelTitle);
    auto& title = Label(titleBar.node(), "Title", "", 48, Ink);
    auto& panel = frame.Add<CommonPopup>();
    panel._label.Reset(&title);
    panel._player.Reset(&frame.Add<FadeAnimationPlayer>());
    // Button centres lie 100 above the bottom edge. With h = 640 that is y = -220, so a button 110
    // high spans -275 to -165 and clears the edge at -320 by 45. In a pair, centres at -220 and
    // 220 with the default width of 360 leave a gap of 80.
    const float y = -h / 2 + 100;
    if (withOk && withCancel) {
        panel._cancel.Reset(&Button(frame.node(), "Cancel", "キャンセル", Negative, -220, y));
        panel._ok.Reset(&Button(frame.node(), "Ok", "OK", Positive, 220, y));
    } else if (withOk) {
        panel._ok.Reset(&Button(frame.node(), "Ok", "OK", Positive, 0, y));
    } else if (withCancel) {
        panel._cancel.Reset(&Button(frame.node(), "Cancel", "閉じる", Negative, 0, y));
    }
    return panel;
}

Engine::Node& ScreenTemplates::PageLayout(Engine::Node& root) {
    Engine::Node& body = Frame(root);
    Fill(body, PageBackground);
    UiBuilder content = UiBuilder(body).Child("PageContent");
    // At the 1920×1080 reference these insets leave 1760×840 for the content.
    content.Stretch(80, 60, 80, 180);
    return content.node();
}

Quor::ToggleButtonCompo& ScreenTemplates::ToggleRow(Engine::Node& rowNode, float markSize, float labelLeft,
                                                    float fontSize, float markX, float labelRight) {
    UiBuilder row(rowNode);
    UiBuilder off = row.Child("Off");
    // Both marks hang from the middle of the row's left edge in one place, so switching swaps them
    // without a shift. labelLeft must clear the mark: centred at 50 with a size of 60, it ends at
    // 80.
    off.Anchors({0, 0.5f}, {0, 0.5f}).Pos(markX, 0).Size(markSize, markSize);
    Fill(off.node(), Negative);
    UiBuilder on = row.Child("On");
    on.Anchors({0, 0.5f}, {0, 0.5f}).Pos(markX, 0).Size(markSize, markSize);
    Fill(on.node(), Positive);
    on.node().SetActive(false);
    UiBuilder label = row.Child("Label");
    label.Stretch(labelLeft, 0, labelRight, 0);
    auto& text = label.Add<Engine::RichText>();
    text.fontSize(fontSize);
    text.color(Ink);
    // Level with the mark, which sits at the row's middle.
    text.alignment(Engine::TextAlignment::Left);
    text.richText(false); // names from the content are shown as they stand, never as markup
    auto& toggle = row.Add<Engine::Toggle>();
    auto& compo = row.Add<Quor::ToggleButtonCompo>();
    compo._toggle.Reset(&toggle);
    compo._onObject.Reset(&on.node());
    compo._offObject.Reset(&off.node());
    compo._lable.Reset(&text);
    return compo;
}

CommonPopup& ScreenTemplates::FramedPopupLayout(Engine::Node& root, float w, float h) {
    // No player on the body here, because Panel adds one to its own frame.
    Engine::Node& body = Frame(root, false);
    return Panel(body, w, h, true, true);
}

Engine::Node& ScreenTemplates::ListPageLayout(Engine::Node& root) {
    Engine::Node& area = PageLayout(root);
    UiBuilder viewport = UiBuilder(area).Child("Viewport");
    viewport.Stretch();
    Fill(viewport.node(), {1, 1, 1, 0.6f});
    UiBuilder list = viewport.Child("List");
    // Starts with no height; the fitter below sets it from the rows, and the top pivot makes it
    // grow downwards. Three rows of 100 with the spacing of 16 give 332.
    list.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 0);
    auto& layout = list.Add<Engine::VerticalLayoutGroup>();
    layout.spacing = 16;
    layout.childForceExpandHeight = false;
    auto& fitter = list.Add<Engine::ContentSizeFitter>();
    fitter.verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = viewport.Add<Engine::ScrollRect>();
    scroll.content(&list.node().rectTransform());
    scroll.horizontal(false);
    return list.node();
}

Engine::Slider& ScreenTemplates::ProgressBar(Engine::Node& parent, Engine::Handle<Engine::TextLabel>& percentText) {
    UiBuilder bar = UiBuilder(parent).Child("StatusBar");
    bar.Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Pos(0, -20).Size(860, 48);
    Fill(bar.node(), {0.88f, 0.88f, 0.9f, 1});
    UiBuilder area = bar.Child("FillArea");
    area.Stretch();
    UiBuilder fill = area.Child("Fill");
    fill.Stretch();
    Fill(fill.node(), Positive).raycastTarget(false);
    auto& slider = bar.Add<Engine::Slider>();
    slider.interactable(false);
    slider.minValue(0);
    slider.maxValue(1);
    slider.fillRect(&fill.rect());
    slider.SetValueWithoutNotify(0);
    UiBuilder percent = UiBuilder(parent).Child("Percent");
    percent.Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Pos(0, -100).Size(860, 70);
    // The text is not linked to the slider here: the caller has to update both, the text through
    // percentText.
    percentText.Reset(&Label(percent.node(), "Label", "0%", 44, Ink));
    return slider;
}
