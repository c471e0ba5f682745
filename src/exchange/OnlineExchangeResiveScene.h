#pragma once
// OnlineExchangeResiveScene: the reveal of received online-exchange cards. From the home page it
// completes every arrival; after an accept it completes that one exchange. Once every card image
// has loaded the cards slide in one after the other, then the sender panels, then the accept
// button. OnlineExchangeResiveCardView and OnlineExchangeResivePanelView are its slots.

#include "core/BaseScript.h"
#include "ui/PageScene.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class TextLabel;
}
namespace Quor {
class NameCardView;
class ProducerIcon;
} // namespace Quor
class CommonButton;
class OnlineExchangeResiveItemMove;

class OnlineExchangeResiveCardView : public BaseScript {
public:
    Engine::Handle<Quor::NameCardView> _nameCard;
    Quor::NameCardView* NameCardView() const { return _nameCard.get(); }
    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

class OnlineExchangeResivePanelView : public BaseScript {
public:
    Engine::Handle<Quor::ProducerIcon> _icon;
    Engine::Handle<Engine::TextLabel> _name;
    Engine::Handle<Engine::TextLabel> _comment;

    // Another user's name and words: shown as plain text.
    void Init(std::int32_t iconId, const std::string& name, const std::string& comment);
    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

class OnlineExchangeResiveScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "OnlineExchangeResiveScene";
    static constexpr int SlotCount = 5;
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        bool isCameHome = false;
        std::int64_t userId = 0;
        std::string cardId;
        bool frontSideIsA = true;
        std::string exchangeId;
        std::string sendMessage;
        std::int32_t picon = 0;
        std::string resivedMessage;
        std::string name;
    };

    std::optional<Bgm> startBGMSound() const override { return std::nullopt; }
    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;
    void OnPressAndroidBackKey() override;
    void OnClickAcceptButton();

    bool started() const { return _start; }
    bool isCameHome() const { return _isCameHome; }
    bool singleMode() const { return _singleMode; }
    int downloadCount() const { return _downloadCount; }

    // Template settings.
    Engine::Handle<CommonButton> _acceptButton;
    std::vector<Engine::Handle<OnlineExchangeResiveCardView>> _cardView;
    std::vector<Engine::Handle<OnlineExchangeResivePanelView>> _panelView;
    std::vector<Engine::Handle<OnlineExchangeResiveItemMove>> _cardItems;
    std::vector<Engine::Handle<OnlineExchangeResiveItemMove>> _panelItems;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void BuildUI();
    static Engine::Routine CoSingleReveal(Engine::Handle<OnlineExchangeResiveScene> self,
                                          std::vector<std::string> cardIds);
    void SingleReveal();
    void SetUpMovers(int cards);
    void DownloadedCallback();
    void PanelActivate();
    void AllItemActivateComplete();

    bool _isCameHome = false;
    std::shared_ptr<SceneParam> _mySceneParam;
    int _downloadCount = 0;
    bool _start = false;
    bool _singleMode = false;
};
