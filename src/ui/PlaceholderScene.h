#pragma once
// PlaceholderPage and PlaceholderPopup: stand-ins for the screens of later subsystems that are not
// built yet. Each shows its class name and the parameter it was opened with, so that the buttons
// and links leading to it can be followed and tested; the real screen of the same name replaces
// it. A page has the header's back and home buttons; a popup closes with its button, the dimmer
// or the back key.

#include "ui/PageScene.h"
#include "ui/PopupScene.h"

#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
}

class PlaceholderPage : public PageScene {
public:
    // The template of page class T: T's name as the header title, its parameter under it.
    template <class T>
    static void Build(Engine::Node& root) {
        Build(root, root.AddComponent<T>(), T::ClassName);
    }

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    SceneParamPtr GetCommonMenuWindowParam() override;
    // The parameter as shown; "" for none.
    virtual std::string DescribeParameter(const SceneParamPtr&) const { return ""; }
    std::string parameterText() const;

    // Template settings.
    std::string _name;
    Engine::Handle<Engine::TextLabel> _parameterLabel;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    static void Build(Engine::Node& root, PlaceholderPage& page, std::string_view name);
};

class PlaceholderPopup : public PopupScene {
public:
    template <class T>
    static void Build(Engine::Node& root) {
        Build(root, root.AddComponent<T>(), T::ClassName);
    }

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    virtual std::string DescribeParameter(const SceneParamPtr&) const { return ""; }
    std::string parameterText() const;

    // Template setting.
    Engine::Handle<Engine::TextLabel> _parameterLabel;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    static void Build(Engine::Node& root, PlaceholderPopup& popup, std::string_view name);
};
