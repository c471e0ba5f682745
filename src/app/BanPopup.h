#pragma once
// BanPopup: the notice that the account may no longer use the app (the error mapping opens it
// for a 403 on the connection endpoint). It cannot be dismissed: its OK quits the app, its cancel
// opens the maker's contact page in the browser and leaves the notice up; two more buttons show
// the terms and the card-design cautions.

#include "ui/PopupScene.h"

#include <string_view>

namespace Engine {
class TextLabel;
}
class CommonButton;

class BanPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "BanPopup";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    // Not important, with priority, no parameter.
    static void Open();

    // The card-design caution notice of the card editor, opened by its registered name.
    static constexpr std::string_view CautionPopupName = "NameCardDesignCautionPopup";

    // Template settings.
    Engine::Handle<Engine::TextLabel> _userId;
    Engine::Handle<CommonButton> _termButton;
    Engine::Handle<CommonButton> _cautionalyPointsButton;

    void Init() override;
    void OnClickOk() override;
    void OnClickCancel() override;

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
