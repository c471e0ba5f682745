#pragma once
// IdolIconPopup: the app's one idol chooser. Above a grid of every idol that has an icon (five a
// row, filtered by a free-text name), the idols last picked for the same purpose (newest first,
// at most 4). A pick goes into that purpose's history, is handed to the caller and closes the
// popup. The lists are rebuilt at every showing, so a filter applies once its text entry closes.

#include "ui/PoolableScrollListView.h"
#include "ui/PopupScene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CommonButton;
namespace Engine {
class TextLabel;
}
namespace Quor {
class ProducerIcon;
}

// One idol of the chooser's lists.
class IdolIconController : public Quor::IPoolableScrollElement {
public:
    // The name is the idol row's full name, empty when the id has no row.
    IdolIconController(int idolId, bool isUserIcon, std::function<void()> onClickItem);

    int idolId = 0;
    std::string idolName;
    bool isUserIcon = false;
    std::function<void()> onClickItem;
};

class IdolIconView : public Quor::PoolableScrollElementViewBase {
public:
    int elementCountForEachRow() const override { return isHistory ? 1 : 5; }
    void SetupController(const std::shared_ptr<Quor::IPoolableScrollElement>& setupCtrl) override;
    void RegisterEvents() override {}
    void UnregisterEvents() override {}
    const std::shared_ptr<IdolIconController>& controller() const { return _controller; }

    bool isHistory = false;
    // Template settings.
    Engine::Handle<Quor::ProducerIcon> _charaIcon;
    Engine::Handle<CommonButton> _button;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::shared_ptr<IdolIconController> _controller;
};

class IdolIconPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "IdolIconPopup";
    static void BuildTemplate(Engine::Node& root);

    static constexpr int MaxHistory = 4;
    static constexpr int FilterTextLimit = 100;
    static constexpr float ListPageRows = 3;
    static constexpr float ListPageSeconds = 0.5f;

    // The purpose of a pick; each keeps its own history.
    enum class HistoryType {
        Profile = 0,
        Material = 1,
        Auto = 2,
        Description = 3,
        OnlineExchange = 4,
        DesignGallery = 5,
        MaterialChange = 6
    };

    struct SceneParam : BaseSceneParam {
        bool closeable = true;
        std::function<void(int idolId)> onComplete;
        std::string panelTitle; // empty: the template's title
        bool closeBtnView = false;
        HistoryType type = HistoryType::Profile;
    };

    static void Open(std::shared_ptr<SceneParam> sceneParam);
    static void Open(const SceneParam& sceneParam);

    // The stored history of a purpose, oldest first (a value outside 1..6 reads Profile's).
    static std::vector<int> GetHistoryIdolIds(HistoryType type);

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnPrePopupInAnimation() override;
    void OnDidClose() override;

    void SetUpHistoryIdolObject();
    void SetUpIdolObject();
    void UpdateFilterLabel();
    std::vector<std::shared_ptr<IdolIconController>> GenerateControllers(const std::vector<int>& idolIds);
    std::vector<int> GetHistoryIdolIds() const { return GetHistoryIdolIds(_type); }
    bool FilterTextOn() const { return !_filterText.empty(); }
    void OnClickIdolIcon(int idolId);
    void OnClickFiter();
    void OnListUp();
    void OnListDown();
    bool _isUserIcon() const { return _type == HistoryType::Description; }

    HistoryType type() const { return _type; }
    const std::string& filterText() const { return _filterText; }
    void filterText(std::string text) { _filterText = std::move(text); }
    const Quor::PoolableScrollList<IdolIconController>& historyList() const { return _historyList; }
    const Quor::PoolableScrollList<IdolIconController>& idolList() const { return _idolList; }

    // Template settings.
    Engine::Handle<Quor::PoolableScrollListView> _historyScrollView, _idolScrollView;
    Engine::Handle<IdolIconView> _elementTemplate;
    Engine::Handle<CommonButton> _filterBtn, _listUp, _listDown;
    Engine::Handle<Engine::TextLabel> _filterLbl, _idolAlert;
    Engine::Handle<Engine::Node> _idolAlertRoot;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::function<void(int)> _onComplete;
    HistoryType _type = HistoryType::Profile;
    std::string _filterText;
    Quor::PoolableScrollList<IdolIconController> _historyList;
    Quor::PoolableScrollList<IdolIconController> _idolList;
};
