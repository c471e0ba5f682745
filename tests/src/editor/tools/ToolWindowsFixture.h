#pragma once
// The editor's tool windows on the real scene manager in a headless harness: the toolkit's
// screens, a plain page underneath, the tool windows registered as the app registers them, and
// the data root in a temporary folder.

#include "src/ui/UiTestSupport.h"

#include "TempDir.h"
#include "core/DataHandler.h"
#include "core/MonoUpdate.h"
#include "editor/tools/EditorToolsScreens.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/InputField.h"
#include "engine/scene/RectTransform.h"
#include "ui/BackKeyManager.h"

#include <clocale>
#include <cstdio>
#include <fstream>
#include <locale>
#include <sstream>

namespace ToolsTest {

class ToolWindowsFixture : public UiTest::UiFixture {
protected:
    void SetUp() override {
        Quor::Core::tools::DataHandler::SetDataDir(dir.path());
        Quor::EditorTools::RegisterScreens();
        auto& system = Engine::Node::Create("System");
        system.AddComponent<Quor::Core::MonoUpdate>();
        system.AddComponent<BackKeyManager>();
        manager->ChangeScene<UiTest::A>();
        ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    }
    void TearDown() override { Quor::Core::tools::DataHandler::ResetForTests(); }

    // The window of class T once it has started.
    template <class T>
    T* Shown() {
        if (!Until([&] {
                auto* w = manager->FindWindow<T>();
                return w && w->isSceneLoaded();
            }))
            return nullptr;
        Settle(30);
        return manager->FindWindow<T>();
    }
    // Types into a number field and ends the edit, as the keyboard would.
    void Type(Engine::InputField& field, const std::string& text) {
        field.ActivateInputField();
        harness.RunFrames(1);
        field.SetTextWithoutNotify("");
        harness.TypeText(text);
        field.DeactivateInputField();
        harness.RunFrames(1);
    }
    // The screen point at fraction (fx, fy) of a rect.
    static Engine::Vector2 PointIn(const Engine::RectTransform& rect, float fx, float fy) {
        const auto corners = rect.GetWorldCorners();
        return {corners[0].x + (corners[2].x - corners[0].x) * fx, corners[0].y + (corners[2].y - corners[0].y) * fy};
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path PresetPath(const std::string& name) const { return dir.path() / "preset" / name; }

    QuorTest::TempDir dir;
};

} // namespace ToolsTest

namespace ToolsTest {

// Runs the body in the C locale and, when installed, in de_DE.UTF-8 (a comma as decimal point).
// Answers whether the German locale was there.
template <class Body>
bool InEachLocale(Body body) {
    body("C");
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    if (german) {
        std::locale::global(std::locale("de_DE.UTF-8"));
        body("de_DE.UTF-8");
        std::locale::global(std::locale::classic());
    }
    std::setlocale(LC_ALL, "C");
    return german;
}

// jq's verdict on a file: its compact form ("" when jq refused it).
inline std::string Jq(const std::filesystem::path& file, const std::string& filter = ".") {
    const std::string command = "jq -c '" + filter + "' '" + file.string() + "' 2>/dev/null";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
        if (pclose(p) != 0) return "";
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

} // namespace ToolsTest
