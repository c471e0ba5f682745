#pragma once
// NameCardDesignCautionPopup: what card designs must not contain. Over the card editor it cannot
// be dismissed: its OK works only while the confirm tick is on, and its other tick is the "do not
// show again" preference. Anywhere else (settings, ban notice) it is a plain notice with one close
// button.

#include "ui/PopupScene.h"

#include <string_view>

namespace Engine {
class LayoutElement;
class TextLabel;
} // namespace Engine
namespace Quor {
class ToggleButtonCompo;
}

class NameCardDesignCautionPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "NameCardDesignCautionPopup";
    static constexpr const char* ConfirmLabel = "上記の内容を確認しました";
    static void BuildTemplate(Engine::Node& root);

    // Not important, no parameter; with priority, so that it is not dropped while the editor is still coming in.
    static void Open();

    // Template settings.
    Engine::Handle<Engine::TextLabel> _contentText;
    Engine::Handle<Quor::ToggleButtonCompo> _notDisplayNextToggle;
    Engine::Handle<Quor::ToggleButtonCompo> _confirmToggle;
    Engine::Handle<Engine::LayoutElement> _baseLayoutElement;

    void Init() override;
    bool isEditorMode() const { return _isEditorMode; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void RefreshOk(bool force);

    bool _isEditorMode = false;
};
