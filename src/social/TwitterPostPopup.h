#pragma once
// TwitterPostPopup: posts an own card to Twitter: the user's text, then a template chosen on the
// tabs (the active "tweet" master rows by id, else the built-in template) with the user's id,
// the card id and the exchange link. Posting reports the "twitter_post" mission, posts through
// TwitterAuth::Tweet and shows the outcome; after the first successful post of the install it may
// ask for a store review. The popup closes when the outcome dialog closes.

#include "ui/PopupScene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/records/MessageMasterRecords.h"

namespace Engine {
class TextLabel;
}
class CommonButton;
class TabButton;
class TextInputObject_ForTwitter;

class TwitterPostPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "TwitterPostPopup";
    static constexpr int TabCount = 3;
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::string textTwitterID;
        std::vector<std::uint8_t> frontCard;
        // Empty for a one-sided card.
        std::vector<std::uint8_t> backCard;
        std::string cardId;
    };
    static void Open(std::shared_ptr<SceneParam> param);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;

    void OnCllickPost();
    void OnCllickChange();
    void OnClickCancel() override;

    // The template in use with its arguments, and a line break.
    std::string GeneratePostTextForUGUI() const;
    // The user's text, a line break, the template and a line break.
    std::string GeneratePostTextForTwitter() const;
    // https://<link host>/twitter?<tracker parameter>=<tracker token>&id=<user id>
    static std::string GenerateExchangeUrl();
    void SetTabs();

    const std::string& currentPostText() const { return _currentPostText; }

    // Template settings.
    Engine::Handle<Engine::TextLabel> _textTwitterID;
    Engine::Handle<Engine::TextLabel> _textPostPost;
    Engine::Handle<Engine::TextLabel> _textNotice1;
    Engine::Handle<Engine::TextLabel> _textNotice2;
    Engine::Handle<TextInputObject_ForTwitter> _inputBoxPost;
    Engine::Handle<CommonButton> _postButton;
    Engine::Handle<CommonButton> _changeButton;
    std::vector<Engine::Handle<TabButton>> _tab;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void OnClickTab(int index, std::string message);
    void OnClickTwitterCancel();
    void OnPosted(bool success);
    // The store's in-app review after a sent tweet: once, within the review limit.
    static void RequestStoreReview();

    std::vector<std::uint8_t> _frontCard;
    std::vector<std::uint8_t> _backCard;
    std::string _cardId;
    std::vector<std::shared_ptr<Quor::Model::Data::TweetData>> _postTextList;
    std::string _currentPostText;
};
