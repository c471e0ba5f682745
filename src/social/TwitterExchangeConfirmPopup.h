#pragma once
// TwitterExchangeConfirmPopup: reached from the exchange link of a tweet (the deep link "twitter"
// with the author's user id). It looks the author's cards open for online exchange up and, on OK,
// leads into the online search on that author: the search page itself when it is open, else a
// new search page after the received-card limit check. Without such cards it only says so.

#include "ui/PopupScene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Engine {
class TextLabel;
}

class TwitterExchangeConfirmPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "TwitterExchangeConfirmPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::int64_t userId = 0;
    };
    static void Open(std::int64_t userId);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;
    void OnClickOk() override;

    bool canExchange() const { return _canExchange; }
    std::int64_t userId() const { return _userId; }

    // Template settings.
    Engine::Handle<Engine::TextLabel> _messageTxt;
    Engine::Handle<Engine::TextLabel> _userNotFoundMsg;
    Engine::Handle<Engine::TextLabel> _userIdTitle;
    Engine::Handle<Engine::TextLabel> _userIdTxt;
    Engine::Handle<Engine::Node> _userIdRoot;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void SetTitle(const std::string& title);
    void ShowNotFound();
    void ShowCancel(bool shown);

    std::int64_t _userId = 0;
    bool _canExchange = false;
};
