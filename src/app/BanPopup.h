#pragma once
// BanPopup: the notice that the account may no longer use the app (the error mapping opens it
// for a 403 on the connection endpoint). It cannot be dismissed: its OK quits the app. This is
// the notice's core; its terms, cautions and contact buttons come with the start-up screens.

#include "ui/PopupScene.h"

#include <string_view>

namespace Engine {
class TextLabel;
}

class BanPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "BanPopup";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    // Not important, with priority, no parameter.
    static void Open();

    // Template setting.
    Engine::Handle<Engine::TextLabel> _userId;

    void Init() override;
    void OnClickOk() override;
    void OnClickCancel() override {}

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
