#pragma once
// ExchangeRecheckScene: the last step of every way a card reaches the user. Shows the received
// card (both sides), its producer's profile read-only, a reverse button and a memo that starts
// with a dated text. OK (and the back key) confirms: face to face with POST exchange/complete,
// every other source with PUT collections/{id}; then the received-card limit, a review prompt
// once per key, and the page that fits the source.

#include "exchange/ExchangeCardData.h"
#include "ui/PageScene.h"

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
class TextInputObject;
} // namespace Quor
class CommonButton;

class ExchangeRecheckScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "ExchangeRecheckScene";
    static void BuildTemplate(Engine::Node& root);

    static constexpr int MemoByteLimit = 40;
    static constexpr int MemoLineLimit = 2;

    struct SceneParam : BaseSceneParam {
        bool fromQrReaderScene = false;
        ExchangeCardData targetCardData;
        bool fromOnlineExchangeRequest = false;
        bool fromOnlineExchangeResiveList = false;
        bool fromOnlineExchangeResiveSingle = false;
    };

    // The memo the page starts with: the source's format with the card's date (today for a card
    // without one) as a local date and its producer's name, fitted to 2 lines of 40 bytes.
    static std::string DefaultMemo(bool fromQrReader, const ExchangeCardData& card);
    // Wrapped every 40 Shift_JIS bytes, then cut after the second line.
    static std::string FitMemo(const std::string& text);

    // Template settings.
    Engine::Handle<Quor::NameCardView> _frontCardView;
    Engine::Handle<Quor::NameCardView> _backCardView;
    Engine::Handle<CommonButton> _reverseButton;
    Engine::Handle<Engine::TextLabel> _reverseText;
    Engine::Handle<Quor::ProfileViewForOption> _profileView;
    Engine::Handle<CommonButton> _okButton;
    Engine::Handle<Quor::TextInputObject> _commentText;

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    std::optional<Bgm> startBGMSound() const override;
    SceneParamPtr GetCommonMenuWindowParam() override;
    void OnPressAndroidBackKey() override { ExitScene(); }

    void OnClickReverseButton() { SwapCard(); }
    void OnClickOkButton() { ExitScene(); }
    void SwapCard();
    void ExitScene();

    bool isRv() const { return _isRv; }
    const std::shared_ptr<SceneParam>& param() const { return _param; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void isRv(bool value);
    void CompleteFaceToFace();
    void ExitAndCardDataUpdate(std::function<void()> onExitFunc);
    void CheckCardLimit(std::function<void()> onChangeScene);
    std::string Memo() const;

    std::shared_ptr<SceneParam> _param;
    bool _isRv = false;
    // A confirmation is under way: OK and back wait for its answer.
    bool _exiting = false;
};
