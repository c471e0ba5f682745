// The layout check: quor against an in-process quor-server, driven by the example scripts, on a
// screen of 1920, 2400 and 1440 x 1080. Wherever a script takes a screenshot, and wherever it
// waits on a new set of open screens, every open page, popup and window is measured as drawn:
// a visible text or button off the screen or outside its window's frame, a picture leaving its
// list element's tile, a text whose lines do not fit its rect, a button whose labels are all empty, an empty title bar,
// a button covering a text or another button of the same window, and a window whose panel draws nothing but its ground
// each fail the check, naming the screen and the node's path inside it.
#include "../ExampleSeeds.h"
#include "AppProcess.h"
#include "ScreenLayout.h"
#include "TempDir.h"
#include "app/TutorialManager.h"
#include "apps/quor/HeadlessFrames.h"
#include "core/QuorPreferencesTable.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/InputField.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/Text.h"
#include "engine/testing/Script.h"
#include "engine/testing/ScriptRunner.h"
#include "server/ServerTestSupport.h"
#include "ui/CommonButton.h"
#include "ui/PoolableScrollListView.h"
#include "ui/SceneBase.h"
#include "ui/ScrollableListView.h"
#include "ui/WindowScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::Testing::Script;
using Engine::Testing::ScriptRunner;
using Quor::ScreenType;
using QuorTest::Layout::Rect;
using QuorTest::Layout::ScreenRectOf;

// What the check finds: "outside" (off the screen, outside its window's frame or its list
// element's tile), "cut" (lines
// that do not fit their rect), "empty" (a label left blank), "covers" (a button on a text or on
// another button of its window), "blank" (a window that draws nothing but its ground).
struct Fault {
    std::string screen, rule, node, detail;
};

// A place the check lets pass: the screen's class, a part of the node's path ("A | B" for two
// nodes), the rule and why.
struct Exemption {
    const char* screen;
    const char* node;
    const char* rule;
    const char* why;
};

// Deliberate: each one is what the screen means to show.
const std::vector<Exemption> kAllowed = {
    {"CreateNameCardScene", "CardArea/NameCard/Side", "cut",
     "live card objects: the card's texts keep the boxes their records give and are drawn whole past them"},
    {"CreateNameCardScene", "FooterMenu/Idol/Label", "cut",
     "a line break written in the screen's text: two lines, drawn whole, a few pixels taller than the button's label"},
    {"HomeScene", "/Badge/Label", "cut",
     "a badge on a button: the mark's line box is taller than the round badge its glyph sits in"},
    {"SettingPopup", "Toggle/On/Check", "cut",
     "a tick drawn as one glyph: its line box is taller than the square it sits in"},
    {"ExportNameCardScene", "CanvasRoot/BaseRect", "cut",
     "live card objects: the preview's texts keep the boxes their records give and are drawn whole past them"},
    {"TwitterPostPopup", "Panel/TitleBar", "empty",
     "the band carries no title: it holds the linked account and its change button, drawn over it"},
    {"PrivacyAndTermsPopup", "Toggle/On/Check", "cut",
     "a tick drawn as one glyph: its line box is taller than the square it sits in"},
    {"OnlineExchangeApplySettingPopup", "Tick/On/Check", "cut",
     "a tick drawn as one glyph: its line box is taller than the square it sits in"},
    {"OnlineExchangeFilterSettingsPopup", "Tick/On/Check", "cut",
     "a tick drawn as one glyph: its line box is taller than the square it sits in"},
    {"OnlineRequestExchangeFilterSettingsPopup", "Tick/On/Check", "cut",
     "a tick drawn as one glyph: its line box is taller than the square it sits in"},
    {"PersonalInformationScene", "Toggle/On/Check", "cut",
     "a tick drawn as one glyph: its line box is taller than the square it sits in"},
    {"ShieldManager", "TutorialShield | ShieldManager/PopupShield", "covers",
     "the tutorial's shield over the popup shield: two whole-screen shields stacked, neither a control"},
};

// Known faults, being mended: each is a real fault on a screen another change is mending; the
// lead deletes its line as the mend lands. A fault listed here that no longer shows is reported.
const std::vector<Exemption> kKnownFaults = {};

bool Matches(const Exemption& e, const Fault& f) {
    return f.screen == e.screen && f.rule == e.rule && f.node.find(e.node) != std::string::npos;
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::string ScreenName(const SceneBase* screen, const Engine::Node& node) {
    if (!screen) {
        const Engine::Node* root = &node;
        while (root->parent()) root = root->parent();
        return root->name();
    }
    const auto type = ScreenType::OfObject(*screen);
    return type ? type->name : std::string(typeid(*screen).name());
}

// The node's path inside its screen's object.
std::string PathIn(const SceneBase* screen, const Engine::Node& node) {
    const std::string path = node.path();
    if (!screen) return path;
    const std::string base = screen->node().path();
    return path.size() > base.size() && path.compare(0, base.size(), base) == 0 ? path.substr(base.size() + 1) : path;
}

bool StartsBatch(const Engine::Node& node) {
    const auto* canvas = node.GetComponent<Engine::Canvas>();
    return canvas && canvas->enabled() && (canvas->overrideSorting() || canvas->isRootCanvas());
}

// Each visible node's place in the drawing order, as the renderer sorts its canvases.
std::unordered_map<const Engine::Node*, int> DrawOrder(Engine::Scene& scene) {
    struct Batch {
        int order;
        Engine::Node* node;
    };
    std::vector<Batch> batches;
    std::function<void(Engine::Node&, bool, int)> collect = [&](Engine::Node& node, bool isStart, int order) {
        if (!node.activeInHierarchy()) return;
        if (isStart)
            batches.push_back({order, &node});
        else if (StartsBatch(node))
            batches.push_back({node.GetComponent<Engine::Canvas>()->sortingOrder(), &node});
        for (const auto& child : node.children()) collect(*child, false, order);
    };
    for (const auto& root : scene.roots()) {
        const auto* canvas = root->GetComponent<Engine::Canvas>();
        collect(*root, true, canvas ? canvas->sortingOrder() : 0);
    }
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) { return a.order < b.order; });
    std::unordered_map<const Engine::Node*, int> index;
    int next = 0;
    for (const Batch& batch : batches)
        batch.node->Walk(
            [&](Engine::Node& n) {
                if (&n != batch.node && StartsBatch(n)) return false;
                index[&n] = next++;
                return true;
            },
            false);
    return index;
}

// Relative luminance by channel value, for the ink scan.
const std::array<double, 256>& Luminances() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v) {
            const double s = v / 255.0;
            t[v] = s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}
double Luminance(Engine::Render::Rgba8 c) {
    const auto& l = Luminances();
    return 0.2126 * l[c.r] + 0.7152 * l[c.g] + 0.0722 * l[c.b];
}

// Pixels of `area` (less the `skip` rects) that stand out from the colour at its inner left edge.
int InkPixels(const Engine::Render::Image& frame, const Rect& area, const std::vector<Rect>& skip) {
    const int x0 = std::clamp(static_cast<int>(area.left) + 6, 0, frame.width() - 1);
    const int x1 = std::clamp(static_cast<int>(area.right) - 6, 0, frame.width() - 1);
    const int y0 = std::clamp(static_cast<int>(area.bottom) + 6, 0, frame.height() - 1);
    const int y1 = std::clamp(static_cast<int>(area.top) - 6, 0, frame.height() - 1);
    auto at = [&](int x, int yUp) { return frame.GetPixel(x, frame.height() - 1 - yUp); };
    const double ground = Luminance(at(x0, (y0 + y1) / 2));
    int ink = 0;
    for (int y = y0; y <= y1; y += 2)
        for (int x = x0; x <= x1; x += 2) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            if (std::any_of(skip.begin(), skip.end(), [&](const Rect& r) {
                    return fx >= r.left && fx <= r.right && fy >= r.bottom && fy <= r.top;
                }))
                continue;
            const double l = Luminance(at(x, y));
            if ((std::max(l, ground) + 0.05) / (std::min(l, ground) + 0.05) >= 1.5) ++ink;
        }
    return ink;
}

// The rect of a label's laid-out lines, in screen pixels: its natural size placed by its
// alignment inside its rect.
Rect LinesRect(const Engine::TextLabel& label, const Rect& onScreen) {
    const Engine::Rect r = label.rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return onScreen;
    const float w = label.wordWrapping() ? std::min(label.preferredWidth(), r.width) : label.preferredWidth();
    const float h = label.preferredHeight();
    const int flags = label.alignmentOptions();
    namespace F = Engine::TextAlignmentFlag;
    const float x = (flags & (F::Center | F::CenterGeometry)) ? (r.width - w) / 2
                    : (flags & F::Right)                      ? r.width - w
                                                              : 0;
    const float y = (flags & F::Top) ? r.height - h : (flags & F::Bottom) ? 0 : (r.height - h) / 2;
    const float sx = onScreen.width() / r.width, sy = onScreen.height() / r.height;
    return {onScreen.left + x * sx, onScreen.bottom + y * sy, onScreen.left + (x + w) * sx,
            onScreen.bottom + (y + h) * sy};
}

struct Shown {
    Engine::Node* node = nullptr;
    SceneBase* screen = nullptr;
    Rect rect;         // the node's rect, or a label's lines
    Rect visible;      // what of it its scroll viewports let show
    bool whole = true; // no viewport cuts it (a list scrolled part-way is no fault)
    int draw = 0;
};

// Every fault of the screens as they stand now.
std::vector<Fault> CheckScreens(Engine::Testing::Harness& harness) {
    Engine::Scene& scene = harness.scene();
    const Rect screenRect = QuorTest::Layout::ScreenRect();
    const auto order = DrawOrder(scene);
    std::unordered_set<const Engine::Node*> viewports;
    for (const auto& root : scene.roots())
        for (auto* scroll : root->GetComponentsInChildren<Engine::ScrollRect>(false))
            if (scroll->enabled()) viewports.insert(&scroll->viewRect().node());

    std::vector<Shown> texts, buttons;
    std::vector<Fault> faults;
    auto add = [&](const SceneBase* screen, const char* rule, const Engine::Node& node, std::string detail) {
        faults.push_back({ScreenName(screen, node), rule, PathIn(screen, node), std::move(detail)});
    };
    std::function<void(Engine::Node&, Rect)> visit = [&](Engine::Node& n, Rect clip) {
        if (!n.activeInHierarchy()) return;
        if (viewports.count(&n)) clip = clip.Intersect(ScreenRectOf(n));
        auto* screen = n.GetComponentInParent<SceneBase>();
        const auto drawIt = order.find(&n);
        const int draw = drawIt == order.end() ? -1 : drawIt->second;
        for (auto* label : n.GetComponents<Engine::TextLabel>()) {
            if (!label->enabled() || label->vertical() || label->EffectiveColor().a <= 0.02f) continue;
            if (Trimmed(label->text()).empty()) continue;
            const Rect rect = ScreenRectOf(n);
            const Rect lines = LinesRect(*label, rect);
            const Rect visible = lines.Intersect(clip).Intersect(screenRect);
            if (visible.Empty()) continue; // scrolled away, or parked off the screen
            texts.push_back({&n, screen, lines, visible, lines.Inside(clip), draw});
            if (!lines.Inside(clip)) continue;
            const Engine::Rect r = label->rectTransform().rect();
            const bool fits = label->wordWrapping() ? label->preferredHeight() <= r.height + 0.5f
                                                    : label->preferredWidth() <= r.width + 0.5f;
            if (!fits && label->overflow() != Engine::TextOverflow::Ellipsis) {
                std::ostringstream d;
                d << "\"" << label->text() << "\" needs " << label->preferredWidth() << " x "
                  << label->preferredHeight() << " in " << r.width << " x " << r.height
                  << (label->wordWrapping() ? "" : " on one line");
                add(screen, "cut", n, d.str());
            }
            if (!lines.Inside(screenRect)) {
                std::ostringstream d;
                d << "\"" << label->text() << "\" at " << lines << " off the screen " << screenRect;
                add(screen, "outside", n, d.str());
            }
        }
        for (auto* selectable : n.GetComponents<Engine::Selectable>()) {
            if (!selectable->enabled() || !selectable->IsInteractable()) continue;
            const auto graphics = n.GetComponents<Engine::Graphic>();
            const bool drawn = std::any_of(graphics.begin(), graphics.end(), [](const Engine::Graphic* g) {
                return g->enabled() && g->EffectiveColor().a > 0.02f;
            });
            if (!drawn) continue;
            const Rect rect = ScreenRectOf(n);
            const Rect visible = rect.Intersect(clip).Intersect(screenRect);
            if (visible.Empty()) continue;
            buttons.push_back({&n, screen, rect, visible, rect.Inside(clip), draw});
            if (rect.Inside(clip) && !rect.Inside(screenRect)) {
                std::ostringstream d;
                d << "at " << rect << " off the screen " << screenRect;
                add(screen, "outside", n, d.str());
            }
            // Its own labels (not those of a button inside it) all blank; a field is empty until typed in.
            std::vector<Engine::TextLabel*> own;
            if (dynamic_cast<Engine::InputField*>(selectable)) break;
            for (auto* label : n.GetComponentsInChildren<Engine::TextLabel>(false))
                if (label->node().GetComponentInParent<Engine::Selectable>() == selectable) own.push_back(label);
            if (!own.empty() && std::all_of(own.begin(), own.end(),
                                            [](const Engine::TextLabel* l) { return Trimmed(l->text()).empty(); }))
                add(screen, "empty", n, "every label of the button is empty");
            break;
        }
        for (const auto& child : n.children()) visit(*child, clip);
    };
    const Rect everywhere{-1e9f, -1e9f, 1e9f, 1e9f};
    for (const auto& root : scene.roots()) visit(*root, everywhere);

    // A list element's pictures stay on its tile (a pager's pages are no tiles).
    auto isTile = [](const Engine::Node& n) {
        if (n.GetComponent<Quor::ScrollablePagerElementBase>() ||
            n.GetComponent<Quor::PoolableScrollPagerElementViewBase>())
            return false;
        return n.GetComponent<Quor::ScrollableElementBase>() || n.GetComponent<Quor::PoolableScrollElementViewBase>();
    };
    for (const auto& root : scene.roots())
        root->Walk(
            [&](Engine::Node& tile) {
                if (!tile.activeInHierarchy()) return false;
                if (!isTile(tile)) return true;
                const Rect tileRect = ScreenRectOf(tile);
                if (tileRect.Intersect(screenRect).Empty()) return false;
                for (auto* g : tile.GetComponentsInChildren<Engine::Graphic>(false)) {
                    if (!g->enabled() || g->EffectiveColor().a <= 0.02f || dynamic_cast<Engine::TextLabel*>(g))
                        continue;
                    const Rect rect = ScreenRectOf(g->node());
                    if (rect.Empty() || rect.Inside(tileRect)) continue;
                    std::ostringstream d;
                    d << "a picture at " << rect << " leaves its tile " << tileRect;
                    add(tile.GetComponentInParent<SceneBase>(), "outside", g->node(), d.str());
                }
                return false;
            },
            false);

    // Windows: the framed ones keep their parts inside their panel; every one draws something.
    std::vector<const WindowScene*> windows;
    for (const auto& root : scene.roots())
        for (auto* window : root->GetComponentsInChildren<WindowScene>(false)) windows.push_back(window);
    auto frameOf = [](const WindowScene* window) -> const Engine::Node* {
        const CommonPopup* panel = window->popupPanel();
        return panel && panel->node().activeInHierarchy() ? &panel->node() : nullptr;
    };
    for (const auto* list : {&texts, &buttons})
        for (const Shown& s : *list) {
            const auto* window = dynamic_cast<const WindowScene*>(s.screen);
            const Engine::Node* frame = window ? frameOf(window) : nullptr;
            if (!frame || !s.whole) continue;
            const Rect panel = ScreenRectOf(*frame);
            if (!s.rect.Inside(panel)) {
                std::ostringstream d;
                d << "at " << s.rect << " outside its window's frame " << panel;
                add(s.screen, "outside", *s.node, d.str());
            }
        }
    for (const auto* window : windows) {
        const CommonPopup* panel = window->popupPanel();
        if (!frameOf(window) || !panel->_label) continue;
        const Engine::Node* bar = panel->_label->node().parent();
        if (bar && bar->activeInHierarchy() && Trimmed(panel->_label->text()).empty())
            add(window, "empty", *bar, "a title bar without a title");
    }

    // A button on a text that is no part of it, or on another button, in one window.
    auto related = [](const Engine::Node& a, const Engine::Node& b) { return a.IsChildOf(b) || b.IsChildOf(a); };
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const Shown &a = buttons[i], &b = buttons[j];
            if (a.screen != b.screen || related(*a.node, *b.node) || !a.visible.Overlaps(b.visible)) continue;
            const Shown &under = a.draw <= b.draw ? a : b, &over = a.draw <= b.draw ? b : a;
            std::ostringstream d;
            d << PathIn(over.screen, *over.node) << " " << over.visible << " on " << PathIn(under.screen, *under.node)
              << " " << under.visible;
            faults.push_back({ScreenName(a.screen, *a.node), "covers",
                              PathIn(over.screen, *over.node) + " | " + PathIn(under.screen, *under.node), d.str()});
        }
    for (const Shown& t : texts) {
        if (t.node->GetComponentInParent<Engine::Selectable>()) continue; // a button's label: the pairs above
        for (const Shown& b : buttons) {
            if (b.screen != t.screen || b.draw < t.draw || related(*t.node, *b.node) || !b.visible.Overlaps(t.visible))
                continue;
            std::ostringstream d;
            d << PathIn(b.screen, *b.node) << " " << b.visible << " on the text \""
              << t.node->GetComponent<Engine::TextLabel>()->text() << "\" " << t.visible;
            faults.push_back({ScreenName(t.screen, *t.node), "covers",
                              PathIn(b.screen, *b.node) + " | " + PathIn(t.screen, *t.node), d.str()});
        }
    }

    // A window's panel (its framed panel, else its largest picture short of the whole screen)
    // with nothing on it but its ground.
    std::optional<Engine::Render::Image> frame;
    for (const auto* window : windows) {
        Rect area;
        std::vector<Rect> skip;
        if (const Engine::Node* panelNode = frameOf(window)) {
            area = ScreenRectOf(*panelNode);
            const CommonPopup* panel = window->popupPanel();
            if (panel->_label && panel->_label->node().parent())
                skip.push_back(ScreenRectOf(*panel->_label->node().parent()));
            for (const CommonButton* b : {panel->ok(), panel->cancel()})
                if (b) skip.push_back(ScreenRectOf(b->node()));
        } else {
            float best = 0;
            for (auto* g : window->node().GetComponentsInChildren<Engine::Graphic>(false)) {
                if (!g->enabled() || g->EffectiveColor().a <= 0.02f || dynamic_cast<Engine::TextLabel*>(g)) continue;
                const Rect r = ScreenRectOf(g->node()).Intersect(screenRect);
                const float size = r.Empty() ? 0 : r.width() * r.height();
                if (size < 0.9f * screenRect.width() * screenRect.height() && size > best) {
                    best = size;
                    area = r;
                }
            }
            if (best < 40000) continue;
        }
        if (!frame) frame = QuorTest::Layout::Frame(harness);
        if (InkPixels(*frame, area, skip) < 40) {
            std::ostringstream d;
            d << "its panel " << area << " shows nothing but its ground";
            add(window, "blank", window->node(), d.str());
        }
    }
    return faults;
}

class ScreenLayoutCheck : public ::testing::TestWithParam<int> {
protected:
    // The app's clock may run this many times faster than the wall clock: the server is on
    // loopback and the checks stop the clock while they measure.
    static constexpr double kSpeed = 8;

    ScreenLayoutCheck() { Engine::Render::InstallSceneRendering(); }
    ~ScreenLayoutCheck() override {
        frames.reset();
        app.Close();
    }

    void Launch() {
        frames.reset();
        app.screen = {.width = GetParam(), .height = 1080};
        app.Launch(data.path(), server.server().baseUrl(), server.server().certificates().caFile());
        frames = std::make_unique<Quor::Program::HeadlessFrames>(app.harness(), kSpeed);
        _checkedScreens.clear();
    }

    // QUOR_LAYOUT_SHOTS=DIR keeps, in DIR/WIDTH, the scripts' screenshots and a picture of each
    // state that has faults, to look at.
    std::optional<fs::path> ShotsDir() const {
        const char* shots = std::getenv("QUOR_LAYOUT_SHOTS");
        if (!shots || !*shots) return std::nullopt;
        const fs::path dir = fs::path(shots) / std::to_string(GetParam());
        fs::create_directories(dir);
        return dir;
    }

    // The example script step by step, the screens checked at each screenshot and whenever the
    // set of open screens changed (once the new one has settled).
    bool RunExample(const std::string& name) {
        return RunChecked(Script::Load(fs::path(QUOR_SOURCE_DIR) / "apps/quor/examples" / name));
    }
    bool RunChecked(const Script& script) {
        const std::string& name = script.name();
        for (const auto& step : script.steps()) {
            const Script one = Script::Parse(step.source, name + ":" + std::to_string(step.line));
            ScriptRunner runner(*frames, {.outputDir = ShotsDir().value_or(data.path())});
            if (!runner.Run(one)) {
                ADD_FAILURE() << ScriptRunner::Report(one, *runner.failure());
                return false;
            }
            using A = Engine::Testing::ScriptStep::Action;
            auto open = frames->screens();
            if (step.action != A::Screenshot && open != _checkedScreens) {
                // A new screen: checked once its show animation has run.
                ScriptRunner settle(*frames, {.outputDir = data.path()});
                settle.Run(Script::Parse("wait 0.6", "settle"));
                open = frames->screens();
            }
            if (step.action == A::Screenshot || open != _checkedScreens) {
                _checkedScreens = open;
                for (const std::string& s : open) reached.insert(s);
                auto faults = CheckScreens(app.harness());
                if (const auto shots = ShotsDir(); shots && !faults.empty())
                    app.harness().RenderToPng(*shots / (name + "-" + std::to_string(step.line) + ".png"));
                for (Fault& f : faults) {
                    const std::string key = f.screen + " " + f.rule + " " + f.node;
                    f.detail += " (after " + name + ":" + std::to_string(step.line) + ")";
                    if (!found.count(key)) found.emplace(key, std::move(f));
                }
            }
        }
        return true;
    }

    // Fails on every fault neither allowed nor known; tells the known ones that no longer show.
    void Verdict() {
        std::ostringstream unexpected, known;
        for (const auto& [key, f] : found) {
            if (std::any_of(kAllowed.begin(), kAllowed.end(), [&](const Exemption& e) { return Matches(e, f); }))
                continue;
            const bool isKnown = std::any_of(kKnownFaults.begin(), kKnownFaults.end(),
                                             [&](const Exemption& e) { return Matches(e, f); });
            (isKnown ? known : unexpected)
                << "  {\"" << f.screen << "\", \"" << f.node << "\", \"" << f.rule << "\"}: " << f.detail << "\n";
        }
        if (!known.str().empty())
            std::cout << "known faults, being mended, at " << GetParam() << " x 1080:\n" << known.str();
        for (const Exemption& e : kKnownFaults)
            if (std::none_of(found.begin(), found.end(), [&](const auto& kv) { return Matches(e, kv.second); }))
                std::cout << "known fault not seen at " << GetParam() << " x 1080: " << e.screen << " " << e.rule
                          << " @" << e.node << "\n";
        std::cout << "screens checked:";
        for (const auto& s : reached) std::cout << " " << s;
        std::cout << "\nregistered screens no example reaches:";
        for (const auto& s : ScreenType::RegisteredNames())
            if (!reached.count(s)) std::cout << " " << s;
        std::cout << "\n";
        EXPECT_TRUE(unexpected.str().empty()) << "at " << GetParam() << " x 1080:\n" << unexpected.str();
    }

    QuorTest::TestServer server{[](Quor::Server::ServerOptions& options) { options.seedContent = true; }};
    QuorTest::TempDir data;
    QuorTest::AppProcess app;
    std::unique_ptr<Quor::Program::HeadlessFrames> frames;
    std::map<std::string, Fault> found;
    std::set<std::string> reached;

private:
    std::vector<std::string> _checkedScreens;
};

TEST_P(ScreenLayoutCheck, EveryScreenTheExampleScriptsReach) {
    // A first launch to the home page's tutorial.
    Launch();
    ASSERT_TRUE(RunExample("tour.txt"));

    // The first-run tutorial's exchange with the operators' account, face to face: its waiting
    // popup held open while the first answers of the partner's card fail unseen (409).
    const std::int64_t user = QuorTest::DeviceUserId(server);
    ASSERT_NE(user, 0);
    auto first = server.Admin("/admin/seed-cards", {{"user_id", user}, {"own", 1}});
    ASSERT_EQ(first.status, 200) << first.body;
    ASSERT_EQ(server.Admin("/admin/exchange-card", {{"user_id", user}}).status, 200);
    ASSERT_EQ(server
                  .Admin("/admin/faults",
                         {{"method", "GET"}, {"path", "/api/v1/exchange/receive"}, {"status", 409}, {"count", 4}})
                  .status,
              200);
    Launch();
    Quor::QuorPreferences::tutorialProgress<Quor::TutorialManager::Progress>()
        .SetValue(Quor::TutorialManager::Progress::CreateMode)
        .Save();
    EXPECT_TRUE(RunChecked(Script::Parse(R"(until text "TOUCH TO START" timeout 30
tap "TOUCH TO START"
until scene TutorialImagePopup timeout 60
wait 1
tap "閉じる"
wait 1
tap @Exchange
until scene CardExchangeMethodSelectionPopup timeout 30
wait 1
tap "近くのプロデューサーと交換\n二次元コードで交換"
until scene ExchangeHomeScene timeout 60
until text "名刺交換手順1" timeout 60
wait 1
tap "次へ"
wait 0.5
tap "次へ"
wait 0.5
tap "閉じる"
wait 1
tap "運営事務局"
until scene ExchangeScene timeout 60
wait 2
drag @MyCardSlideCollision 0 -630 steps 12
until scene ExchangeCancelPopup timeout 30
screenshot exchange-waiting.png
until text "名刺交換完了" timeout 120
wait 1
screenshot exchange-received.png)",
                                         "tutorial exchange")));
    {
        // The later screens start without the tutorial's card and the operators' one.
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET exchange_card_id=NULL WHERE id=?1").Bind(1, user).Run();
        db.Prepare("DELETE FROM collections WHERE user_id=?1").Bind(1, user).Run();
        db.Prepare("DELETE FROM mycards WHERE user_id=?1").Bind(1, user).Run();
    }

    // A returning user past the tutorials with full albums, missions, the home page's news and
    // others' designs in the gallery.
    QuorTest::MarkTutorials(server, true, true);
    // The albums and the missions empty.
    Launch();
    EXPECT_TRUE(RunChecked(Script::Parse(R"(until text "TOUCH TO START" timeout 30
tap "TOUCH TO START"
until scene HomeScene timeout 60
wait 1
tap "MY名刺"
until scene MyNameCardScene timeout 30
wait 1
screenshot empty-my-album.png
tap @BackHolder/Back
until scene HomeScene timeout 20
wait 1
tap "交換名刺"
until scene ExchangeNameCardScene timeout 30
wait 1
screenshot empty-received-album.png
tap @BackHolder/Back
until scene HomeScene timeout 20
wait 1
tap "ミッション"
until scene MissionListScene timeout 30
wait 1
screenshot empty-missions.png)",
                                         "empty lists")));

    // Then full, one card of each album with a producer's name as long as a profile takes; one
    // card in four has two sides.
    auto seeded =
        server.Admin("/admin/seed-cards", {{"user_id", user}, {"own", 30}, {"received", 30}, {"favorites", 5}});
    ASSERT_EQ(seeded.status, 200) << seeded.body;
    {
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("UPDATE mycards SET profile = json_set(profile, '$.producer_name', ?1) "
                   "WHERE name IN ('名刺1', 'マイ名刺1')")
            .Bind(1, std::string("とても長い名前のプロデューサーさんです"))
            .Run();
    }
    ASSERT_EQ(server.Admin("/admin/missions", {{"user_id", user}, {"missions", QuorTest::ExampleMissions()}}).status,
              200);
    ASSERT_EQ(server.Admin("/admin/home-information", {{"user_id", user}, {"accepted", true}}).status, 200);
    nlohmann::json designs = nlohmann::json::array();
    for (int i = 0; i < 12; ++i)
        designs.push_back({{"publisher", i % 2}, {"category_id", i % 4 + 1}, {"likes", i}, {"minutes_ago", 12 - i}});
    designs.push_back({{"publisher", 1}, {"name", "人気のデザイン"}, {"likes", 50}, {"minutes_ago", 100}});
    ASSERT_EQ(server.Admin("/admin/seed-designs", {{"publishers", 2}, {"designs", designs}}).status, 200);
    for (const char* example : {"albums.txt", "missions.txt", "home.txt", "profile.txt", "gallery.txt"}) {
        Launch();
        EXPECT_TRUE(RunExample(example)) << example;
    }
    // The Twitter script posts the one own card it finds.
    {
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("DELETE FROM mycards WHERE user_id=?1 AND name != 'マイ名刺1'").Bind(1, user).Run();
    }
    Launch();
    EXPECT_TRUE(RunExample("twitter.txt"));

    // The exchange screens: the one own card made the exchange card and open to the online
    // search, a newer own card beside it, two other producers with open cards, the first of whom
    // applied for the user's card; the home page's news as the server has it (no accepted
    // exchange to reveal).
    ASSERT_EQ(server.Admin("/admin/home-information", {{"user_id", user}}).status, 200);
    ASSERT_EQ(server.Admin("/admin/exchange-card", {{"user_id", user}, {"public_online_exchange", true}}).status, 200);
    ASSERT_EQ(server.Admin("/admin/seed-cards", {{"user_id", user}, {"own", 1}}).status, 200);
    ASSERT_EQ(server.Admin("/admin/seed-exchange", {{"user_id", user}, {"producers", 2}, {"applicants", 1}}).status,
              200);
    Launch();
    EXPECT_TRUE(RunExample("exchange.txt"));

    // Two more applications, accepted and never completed: both arrive together on the reveal
    // page, whose button leads to the list of the cards received.
    ASSERT_EQ(server.Admin("/admin/seed-exchange", {{"user_id", user}, {"producers", 2}, {"applicants", 2}}).status,
              200);
    {
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("UPDATE online_exchanges SET status=2, accepted_at=?2 WHERE target_id=?1 AND status=1")
            .Bind(1, user)
            .Bind(2, std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count())
            .Run();
    }
    Launch();
    EXPECT_TRUE(RunChecked(Script::Parse(R"(until text "TOUCH TO START" timeout 30
tap "TOUCH TO START"
until scene HomeScene timeout 60
wait 1
tap "オンライン交換"
until text "受け取る" timeout 30
wait 1
screenshot reveal-all.png
tap "受け取る"
until scene OnlineExchangeResiveListScene timeout 30
wait 1
screenshot received-list.png)",
                                         "received list")));

    // The first slot finished as a card: the design caution, the export page, the profile-slot
    // offer and the online-exchange invitation (the print page is the Twitter script's).
    {
        const auto whole = Engine::Io::ReadFileText(fs::path(QUOR_SOURCE_DIR) / "apps/quor/examples/finishing.txt");
        ASSERT_TRUE(whole.has_value());
        Launch();
        EXPECT_TRUE(RunChecked(Script::Parse(whole->substr(0, whole->find("tap \"MY名刺\"")), "finishing.txt")));
    }

    // The card editor and its value windows, the design cautions switched off; each script starts
    // on the title page.
    for (const char* example : {"editor.txt", "panels.txt"}) {
        Launch();
        Quor::QuorPreferences::cardDesignCautionNotDisplay().SetValue(true).Save();
        EXPECT_TRUE(RunExample(example)) << example;
    }

    // The maintenance notice with the server's text, and the ban notice (the user stays banned).
    ASSERT_EQ(
        server.Admin("/admin/maintenance", {{"enabled", true}, {"message", "ただいまメンテナンス中です。"}}).status,
        200);
    Launch();
    EXPECT_TRUE(RunChecked(Script::Parse(R"(until text "TOUCH TO START" timeout 30
tap "TOUCH TO START"
until text "ただいまメンテナンス中です。" timeout 30
until scene MaintenancePopup
wait 1
screenshot maintenance.png)",
                                         "maintenance")));
    ASSERT_EQ(server.Admin("/admin/maintenance", {{"enabled", false}}).status, 200);
    ASSERT_EQ(server.Admin("/admin/ban", {{"user_id", user}, {"banned", true}}).status, 200);
    Launch();
    EXPECT_TRUE(RunChecked(Script::Parse(R"(until text "TOUCH TO START" timeout 30
tap "TOUCH TO START"
until text "ユーザーID:" timeout 30
until scene BanPopup
wait 1
screenshot ban.png)",
                                         "ban")));
    Verdict();
}

INSTANTIATE_TEST_SUITE_P(Widths, ScreenLayoutCheck, ::testing::Values(1920, 2400, 1440),
                         [](const ::testing::TestParamInfo<int>& test) {
                             return std::to_string(test.param) + "x1080";
                         });

} // namespace
