#pragma once
// NewCanvasDesignPopup: the choice between a framework design and a blank design. It does not
// close on a choice: it waits behind the slot chooser and comes back when that closes.

#include <string_view>

#include "ui/PopupScene.h"

class CommonButton;

class NewCanvasDesignPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "NewCanvasDesignPopup";
    static void BuildTemplate(Engine::Node& root);

    static void Open();

    void Init() override;
    void SceneStart() override;
    void OnOpenAutoPopup();
    void OnOpenNewCanvasPopup();

    // Template settings.
    Engine::Handle<CommonButton> _autoBtn, _newBtn;

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
