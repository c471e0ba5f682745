#pragma once
// Screens for driving the scene manager in tests: pages, windows and popups that write their
// life cycle into one journal and can be told to hold, throw in or skip their hooks.

#include "app/AppScreens.h"
#include "collection/CollectionScreens.h"
#include "core/ProcessState.h"
#include "engine/scene/Input.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "exchange/ExchangeScreens.h"
#include "ui/ButtonManager.h"
#include "ui/CommonMenuWindow.h"
#include "ui/CommonPopup.h"
#include "ui/EventSystemManager.h"
#include "ui/MessagePopup.h"
#include "ui/PageScene.h"
#include "ui/PopupScene.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"
#include "ui/SoundManager.h"
#include "ui/UiHooks.h"
#include "ui/UiScreens.h"
#include "ui/WindowScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace UiTest {

using Quor::Core::Scene::QuorSceneManager;

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}
inline void Note(std::string_view who, std::string_view what) {
    Journal().push_back(std::string(who) + ":" + std::string(what));
}

struct TestParam : SceneBase::BaseSceneParam {
    explicit TestParam(int v) : value(v) {}
    int value;
};

// What a test screen class does in its hooks.
struct Behaviour {
    bool holdInitAsync = false;
    bool throwInInitAsync = false;
    bool withHeader = false;
    CommonMenuWindow::ShowType headerType = CommonMenuWindow::ShowType::BackAndTitleAndHome;
    bool closeable = true;
    std::optional<Bgm> music = Bgm::bgm_001; // a page's start music
    std::function<void()> pendingInitAsync;  // the held completion
    int lastParam = -1;
};

template <const char* Name, class Base>
class Recording : public Base {
public:
    static constexpr std::string_view ClassName = Name;
    static Behaviour& behaviour() {
        static Behaviour b;
        return b;
    }

    void Init() override {
        Note(Name, "Init");
        Base::Init();
    }
    void InitWithParameter(const SceneBase::SceneParamPtr& p) override {
        Base::InitWithParameter(p);
        if (auto t = std::dynamic_pointer_cast<TestParam>(p)) behaviour().lastParam = t->value;
        Note(Name, "InitWithParameter");
    }
    void InitAsync(std::function<void()> onComplete) override {
        Note(Name, "InitAsync");
        if (behaviour().throwInInitAsync) throw std::runtime_error("no data for this screen");
        if (behaviour().holdInitAsync) {
            Engine::Handle<Recording> self(this);
            behaviour().pendingInitAsync = [self, onComplete] {
                if (auto* s = self.get()) s->Base::InitAsync(onComplete);
            };
            return;
        }
        Base::InitAsync(std::move(onComplete));
    }
    void SceneStart() override {
        Note(Name, "SceneStart");
        Base::SceneStart();
    }
    void Format() override {
        Note(Name, "Format");
        Base::Format();
    }
    void OnPressAndroidBackKey() override {
        Note(Name, "BackKey");
        Base::OnPressAndroidBackKey();
    }
    bool firstLoaded() const { return this->_isSceneFirstLoaded; }

protected:
    void OnCreate() override {
        Note(Name, "OnCreate");
        if constexpr (std::is_base_of_v<PopupScene, Base>) this->_closeable = behaviour().closeable;
        Base::OnCreate();
    }
    void OnEnabled() override {
        Note(Name, "OnEnabled");
        Base::OnEnabled();
    }
};

template <const char* Name>
class TestPage : public Recording<Name, PageScene> {
public:
    std::optional<Bgm> startBGMSound() const override { return Recording<Name, PageScene>::behaviour().music; }
    SceneBase::SceneParamPtr GetCommonMenuWindowParam() override {
        auto& b = Recording<Name, PageScene>::behaviour();
        if (!b.withHeader) return nullptr;
        return std::make_shared<CommonMenuWindow::SceneParam>(b.headerType, std::string(Name));
    }
    void PrepareChangeScene(std::function<void()> onComplete) override {
        Note(Name, "PrepareChangeScene");
        PageScene::PrepareChangeScene(std::move(onComplete));
    }
};

template <const char* Name>
class TestWindow : public Recording<Name, WindowScene> {};
template <const char* Name>
class TestPopup : public Recording<Name, PopupScene> {
public:
    void OnDidClose() override { Note(Name, "OnDidClose"); }
};

inline constexpr char PageA[] = "TestPageA";
inline constexpr char PageB[] = "TestPageB";
inline constexpr char PageC[] = "TestPageC";
inline constexpr char PageD[] = "TestPageD";
// The toolkit's home page (its hook); a plain page stands in for the app's home page, whose start
// asks the server.
inline constexpr char HomePage[] = "HomeScene";
// The received-card album, which the collection-limit dialog jumps to; the real one waits for the
// server's collection before it opens.
inline constexpr char AlbumPage[] = "ExchangeNameCardScene";
// The online request list, which the apply-limit dialog jumps to; the real one asks the server for
// its lists when it opens.
inline constexpr char RequestListPage[] = "OnlineExchangeRequestListScene";
inline constexpr char WindowA[] = "TestWindowA";
inline constexpr char WindowB[] = "TestWindowB";
inline constexpr char WindowC[] = "TestWindowC";
inline constexpr char PopupX[] = "TestPopupX";
inline constexpr char PopupY[] = "TestPopupY";

using A = TestPage<PageA>;
using B = TestPage<PageB>;
using C = TestPage<PageC>;
using D = TestPage<PageD>;
using Home = TestPage<HomePage>;
using Album = TestPage<AlbumPage>;
using RequestList = TestPage<RequestListPage>;
using WA = TestWindow<WindowA>;
using WB = TestWindow<WindowB>;
using WC = TestWindow<WindowC>;
using PX = TestPopup<PopupX>;
using PY = TestPopup<PopupY>;

template <class T>
void RegisterPage() {
    Quor::RegisterScreen<T>([](Engine::Node& root) {
        Quor::ScreenTemplates::PageLayout(root);
        root.AddComponent<T>();
    });
    T::behaviour() = {};
}
template <class T>
void RegisterWindow(bool framed) {
    Quor::RegisterScreen<T>([framed](Engine::Node& root) {
        if (framed) {
            auto& panel = Quor::ScreenTemplates::FramedPopupLayout(root, 900, 500);
            root.AddComponent<T>()._popupPanel.Reset(&panel);
        } else {
            Quor::ScreenTemplates::Frame(root, false);
            root.AddComponent<T>();
        }
    });
    T::behaviour() = {};
}

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Quor::Core::ProcessState::ResetForTests();
        auto& ui = Quor::UiHooks::hooks();
        ui.openUrl = [this](const std::string& url) { openedUrls.push_back(url); };
        ui.beforePageChange = [this] { ++pageChangeStops; };
        ui.isTutorial = [this] { return tutorial; };
        ui.isOnlineExchangeTutorial = [] { return false; };
        ui.closeAllParameterPopups = [] {};
        ui.homeScene = [] { return Quor::ScreenType::Of<Home>(); };
        ui.exchangeNameCardScene = [] { return Quor::ScreenType::Of<Album>(); };
        ui.onlineExchangeRequestListScene = [] { return Quor::ScreenType::Of<RequestList>(); };
        // The toolkit's own screens and the pages its dialogs jump to.
        Quor::Ui::RegisterScreens();
        Quor::App::RegisterScreens();
        Quor::Collection::RegisterScreens();
        Quor::Exchange::RegisterScreens();
        Journal().clear();
        QuorSceneManager::hookTimeLimit = 600.0;
        RegisterPage<A>();
        RegisterPage<B>();
        RegisterPage<C>();
        RegisterPage<D>();
        RegisterPage<Home>();
        RegisterPage<Album>();
        RegisterPage<RequestList>();
        RegisterWindow<WA>(false);
        RegisterWindow<WB>(false);
        RegisterWindow<WC>(true);
        RegisterWindow<PX>(true);
        RegisterWindow<PY>(true);
        // The root manager's button registry, which every CommonButton joins when it is made.
        Engine::Node::Create("Buttons").AddComponent<Quor::ButtonManager>().Initialize();
        Quor::Ui::CreateManagers();
        manager = &QuorSceneManager::Instance();
    }
    ~UiFixture() override {
        Engine::TemplateRegistry::ClearPending();
        Quor::Core::ProcessState::ResetForTests();
    }

    // The background music now playing ("" for none).
    std::string Music() const {
        auto* player = SoundManager::Instance().currentBgmPlayer();
        return player && player->isPlaying() && player->clip() ? player->clip()->name : std::string();
    }
    // The popup dimmer of the shield manager.
    Quor::Shield* Dimmer() const { return Quor::ShieldManager::Instance()._blackAlphaShiled.get(); }
    bool DimmerShown() const {
        auto* d = Dimmer();
        return d && d->node().activeSelf() && d->alpha() > 0;
    }
    int DimmerOrder() const { return Dimmer() ? Dimmer()->sortingOrder() : 0; }
    bool DimmerHasAction() const {
        auto* d = Dimmer();
        return d && d->shieldBtn() && d->shieldBtn()->hasOnClick();
    }

    // Enough frames for loads and the 0.2 s animations.
    void Settle(int frames = 90) { harness.RunFrames(frames); }
    bool Until(const std::function<bool()>& pred) { return harness.RunUntil(pred, 900); }
    bool inputOn() { return EventSystemManager::isEnable(); }

    std::vector<std::string> HistoryNames() const {
        std::vector<std::string> out;
        for (const auto& n : manager->sceneHistory()) out.push_back(n.sceneType.name);
        return out;
    }
    std::string CurrentName() const {
        auto* page = manager->currentScene();
        if (!page) return "";
        auto type = Quor::ScreenType::OfObject(*page);
        return type ? type->name : "?";
    }
    int LivePages() const {
        return static_cast<int>(manager->canvasRoot().GetComponentsInChildren<PageScene>(true).size());
    }
    int OrderOf(SceneBase* screen) const {
        auto* canvas = screen ? screen->node().GetComponentInChildren<Engine::Canvas>() : nullptr;
        return canvas ? canvas->sortingOrder() : -1;
    }
    MessagePopup* Dialog() const { return dynamic_cast<MessagePopup*>(manager->currentPopup()); }
    void TapDimmer() {
        // A corner of the screen: the dimmer, away from any panel.
        harness.Tap(Engine::Vector2{40, 40});
    }

    Engine::Testing::Harness harness;
    QuorSceneManager* manager = nullptr;
    std::vector<std::string> openedUrls;
    int pageChangeStops = 0;
    bool tutorial = false;
};

} // namespace UiTest
