#pragma once
// ExchangeSettingScene: the own cards as a thumbnail grid, from which the user picks the card to
// offer in exchanges instead. It shares the own-card album's sort, filter and caption choices and
// its limit of 100; a tap hands the card to the caller, which decides what follows.

#include "collection/MyNameCardScene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class ExchangeSettingScene : public CardAlbumScene<Quor::MyNameCardAlbumTraits> {
public:
    static constexpr std::string_view ClassName = "ExchangeSettingScene";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::function<void(std::shared_ptr<Quor::Model::Data::MycardInfoData>)> onSelectNameCard;
        // The card offered when the page opened, for the caller.
        std::string selectNameCardId;
    };

    std::uint32_t _maxItemCount() const override { return MyNameCardScene::MaxItemCount; }
    std::optional<Bgm> startBGMSound() const override { return Bgm::bgm_002; }
    SceneParamPtr GetCommonMenuWindowParam() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;

    void OnClickThumb(Controller& element) override;
    // The picker has no detail, favourite or delete mode.
    void ChangeDetailScene(Controller&) override {}
    void SetFavorite(Controllers, std::function<void()>) override {}
    void DeleteElements(Controllers, std::function<void()>) override {}

private:
    std::shared_ptr<SceneParam> _param;
};
