#pragma once
// ExchangeHomeScene: the entry to face-to-face exchange. Shows the user's name, icon and group,
// six group tabs and the producers near the user who chose the same tab: it reads the position,
// publishes it, asks for the tab's neighbours and refreshes by itself about once a minute.
// Tapping a producer selects them (GPS) and opens the exchange page; a button leads to the QR
// page. Back withdraws the published position.

#include "exchange/ExchangeCardData.h"
#include "exchange/ExchangeUserItemView.h"
#include "ui/PageScene.h"
#include "ui/PoolableScrollList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Image;
class TextLabel;
} // namespace Engine
namespace Quor {
class ProducerIcon;
class PoolableScrollListView;
} // namespace Quor
class CommonButton;
class GroupIcon;
class GroupItem;

class ExchangeHomeScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "ExchangeHomeScene";
    static void BuildTemplate(Engine::Node& root);

    // Single precision, as the gauge is: full at the 61st step.
    static constexpr float GaugeStep = 0.016666668f;
    static constexpr double GaugeInterval = 1.0;
    static constexpr int TutorialGroupIndex = 5;

    // Template settings.
    Engine::Handle<CommonButton> _searchQrCodeButton;
    Engine::Handle<Engine::TextLabel> _myUserNameText;
    Engine::Handle<Quor::ProducerIcon> _myUserIcon;
    Engine::Handle<GroupIcon> _myGroupIcon;
    Engine::Handle<CommonButton> _updateButton;
    Engine::Handle<Engine::Image> _updateOverrideImage;
    Engine::Handle<Engine::Node> _loadingObject;
    Engine::Handle<Engine::Node> _groupParent;
    Engine::Handle<GroupItem> _groupTemplate;
    Engine::Handle<Quor::PoolableScrollListView> _userScrollView;
    Engine::Handle<ExchangeUserItemView> _exchangeUserTemplate;
    Engine::Handle<Engine::Node> _locationErrorText;

    // The three tip pages of the main tutorial.
    static std::vector<std::pair<std::string, std::string>> tutorialPopups();

    void Init() override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;
    std::optional<Bgm> startBGMSound() const override { return Bgm::bgm_002; }
    SceneParamPtr GetCommonMenuWindowParam() override;
    void PrepareChangeScene(std::function<void()> onComplete) override;
    void BackScene() override;

    void OnClickSearchQrCodeButton();
    void OnClickUpdateButton();
    void OnClickGroupButton(int index);
    void OnClickExchangeUserButton(std::shared_ptr<Quor::Model::Data::GpsDetailData> entry);

    int activateGroupIndex() const { return _activateGroupIndex; }
    bool canUseLocation() const { return _canUseLocation; }
    bool isLoading() const;
    float gauge() const { return _gauge; }
    Quor::PoolableScrollList<ExchangeUserItemController>& elementList() { return _elementList; }
    std::vector<GroupItem*> groupItems() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void OnOwnData(std::shared_ptr<Quor::Model::Data::MycardInfoData> card, std::function<void()> onComplete);
    void LoadingExchangeUserList();
    void OnFix(std::optional<std::pair<double, std::pair<double, double>>> fix);
    void SetupExchangeUserList(std::function<void()> onComplete);
    void UpdateGroupList();
    void ShowLoaded();
    Engine::Routine CoUpdateExchangeUserList();
    Engine::Routine CoTutorial();
    void StopAutoRefresh();

    Quor::PoolableScrollList<ExchangeUserItemController> _elementList;
    std::int64_t _myUserId = 0;
    ExchangeCardData _myCardData;
    int _activateGroupIndex = 0;
    bool _canUseLocation = false;
    double _latitude = 0, _longitude = 0, _accuracy = 0;
    float _gauge = 0;
    Engine::RoutineHandle _coUpdateExchangeUserList;
    // Leaving the page: no list request starts any more, and the position is withdrawn once the
    // requests under way have answered (one answered after it would fail for want of a position).
    bool _leaving = false;
    int _listRequests = 0;
    void WithdrawWhenIdle();
};
