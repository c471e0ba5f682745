/*
 * Declares a card detail popup and a variant that reuses its parameter, handles and click
 * handling. A caller fills one SceneParam and gives it to the Open of the popup it wants; the
 * variant replaces the OK text and the template.
 */
#pragma once
// OnlineExchangeCardDetailPopup: a pending request's card (both sides) and its sender, with accept
// and reject; OnlineExchangeRequestCardDetailPopup is the same detail for the user's own
// application, whose OK withdraws it.

#include "api/records/OnlineExchangeRecords.h"
#include "ui/PopupScene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
}
namespace Quor {
class NameCardView;
class ProfileViewForOption;
} // namespace Quor
class CommonButton;

class OnlineExchangeCardDetailPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "OnlineExchangeCardDetailPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        // Held as const, so the popup can read the card but not change it. Null leaves the card
        // and profile views unfilled.
        std::shared_ptr<const Quor::Model::Data::OnlineExchangeCardInfoData> onlExchangeCardData;
        // Each of the three callbacks may be empty, and each runs after the popup has been told to
        // close.
        std::function<void()> onCloseAction;
        std::function<void()> onOkAction;
        std::function<void()> onRejectAction;
        std::string title;
        // False hides OK and changes the cancel text.
        bool isOnlineExchange = true;
    };
    static void Open(std::shared_ptr<SceneParam> param);

    virtual std::string _okButtonText() const;

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void OnClickOk() override;
    void OnClickCancel() override;
    void OnClickReject();

    const std::shared_ptr<SceneParam>& param() const { return _param; }

    // Template settings.
    std::array<Engine::Handle<Quor::NameCardView>, 2> _targetExchangeCards;
    // The sender's profile, read-only.
    Engine::Handle<Quor::ProfileViewForOption> _cardProfileView;
    Engine::Handle<CommonButton> _reject;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    // The body is in the .cpp file, which instantiates it for both popup types.
    template <class T>
    static void BuildLayout(Engine::Node& root);

private:
    // Null until InitWithParameter receives a SceneParam; the click handlers allow for that.
    std::shared_ptr<SceneParam> _param;
};

class OnlineExchangeRequestCardDetailPopup : public OnlineExchangeCardDetailPopup {
public:
    // This name and the two statics below hide the base's. Statics are not virtual, so a caller
    // picks the popup by naming its class.
    static constexpr std::string_view ClassName = "OnlineExchangeRequestCardDetailPopup";
    static void BuildTemplate(Engine::Node& root);
    static void Open(std::shared_ptr<SceneParam> param);

    std::string _okButtonText() const override;
};
