/*
 * The caller hands the id over as a plain string inside a SceneParam passed to Open, so the popup
 * takes no card record. The detail pagers open it with an empty string when their card has no id.
 */
#pragma once
// CardIdViewPopup: shows one card id, exactly as stored.

#include <memory>
#include <string>
#include <string_view>

#include "ui/PopupScene.h"

namespace Engine {
class TextLabel;
}

class CardIdViewPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "CardIdViewPopup";
    static constexpr const char* Title = "名刺ID";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::string id;
        SceneParam() = default;
        explicit SceneParam(std::string cardId) : id(std::move(cardId)) {}
    };
    static void Open(std::shared_ptr<SceneParam> param);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;

    // Template setting.
    Engine::Handle<Engine::TextLabel> _idText;

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
