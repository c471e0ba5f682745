#pragma once
// Markers that tie a template's text labels to the text table: which group and text a label
// shows. The app never reads the names at run time; they only have to exist and keep them.

#include "engine/scene/Component.h"
#include "engine/scene/Text.h"

#include <string>

namespace Quor {

class TextDefineComponent : public Engine::Component {
public:
    TextDefineComponent() = default;
    TextDefineComponent(std::string sheetName, std::string keyName)
        : _sheetName(std::move(sheetName)), _name(std::move(keyName)) {}

    const std::string& sheetName() const { return _sheetName; }
    const std::string& keyName() const { return _name; }

protected:
    // The marker belongs on a text label: make sure its node has one.
    void OnCreate() override {
        Engine::Component::OnCreate();
        GetOrAddComponent<Engine::Text>();
    }

private:
    std::string _sheetName;
    std::string _name;
};

// Base of the components that fill a screen's labels from the text table when created.
class TextDefineObjectBase : public Engine::Component {
public:
    ~TextDefineObjectBase() override = 0;
};

inline TextDefineObjectBase::~TextDefineObjectBase() = default;

} // namespace Quor
