#pragma once
// SortSettingsPopup: the choice of one (sort type, order) pair among the rows a list allows. A
// current sort of a type the list does not offer opens on the first allowed type in the same
// order. OK reports the pending pair; cancel, the dimmer and the back key report nothing.
// FilterSettingsPopup: the same for one filter.

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Filter.h"
#include "core/SortParam.h"
#include "ui/PopupScene.h"

class CommonToggleButton;
namespace Engine {
class ToggleGroup;
}

class SortSettingsPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "SortSettingsPopup";

    struct TypeToggle {
        Quor::NameCardSortType type = Quor::NameCardSortType::CreatedDate;
        Quor::SortOrder order = Quor::SortOrder::Asc;
        Engine::Handle<CommonToggleButton> toggle;
    };
    struct SceneParam : BaseSceneParam {
        SceneParam(Quor::SortParam current, std::vector<Quor::NameCardSortType> allowed,
                   std::function<void(Quor::SortParam)> decided)
            : sortParam(current), sortTypes(std::move(allowed)), onDecided(std::move(decided)) {}
        Quor::SortParam sortParam;
        std::vector<Quor::NameCardSortType> sortTypes; // not empty
        std::function<void(Quor::SortParam)> onDecided;
    };

    // The rows: (CreatedDate, ExchangedDate, RequestData) x (Asc, Desc).
    static void BuildTemplate(Engine::Node& root);
    static void Open(std::shared_ptr<SceneParam> param);
    // The panel of a sort popup with one row per (type, order), in order.
    static void BuildRows(Engine::Node& root, SortSettingsPopup& popup,
                          const std::vector<std::pair<Quor::NameCardSortType, Quor::SortOrder>>& rows);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickOk() override;
    void OnTypeToggleValueChanged(Quor::NameCardSortType type, Quor::SortOrder order);

    Quor::NameCardSortType pendingType() const { return _sortType; }
    Quor::SortOrder pendingOrder() const { return _sortOrder; }

    // Template settings.
    std::vector<TypeToggle> _typeToggles;
    Engine::Handle<Engine::ToggleGroup> _toggleGroup;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    std::function<void(Quor::SortParam)> _onDecided;
    Quor::NameCardSortType _sortType = Quor::NameCardSortType::CreatedDate;
    Quor::SortOrder _sortOrder = Quor::SortOrder::Asc;

private:
    std::vector<Engine::Subscription> _listeners;
};

class FilterSettingsPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "FilterSettingsPopup";

    struct TypeToggle {
        Quor::NameCardFilterType type = Quor::NameCardFilterType::ShowAll;
        Engine::Handle<CommonToggleButton> toggle;
    };
    struct SceneParam : BaseSceneParam {
        SceneParam(Quor::NameCardFilterType current, std::vector<Quor::NameCardFilterType> allowed,
                   std::function<void(Quor::NameCardFilterType)> decided)
            : filterType(current), filterTypes(std::move(allowed)), onDecided(std::move(decided)) {}
        Quor::NameCardFilterType filterType;
        std::vector<Quor::NameCardFilterType> filterTypes; // not empty
        std::function<void(Quor::NameCardFilterType)> onDecided;
    };

    // The rows: ShowAll and Favorite.
    static void BuildTemplate(Engine::Node& root);
    static void Open(std::shared_ptr<SceneParam> param);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickOk() override;
    void OnTypeToggleValueChanged(Quor::NameCardFilterType type);

    Quor::NameCardFilterType pendingType() const { return _filterType; }

    // Template settings.
    std::vector<TypeToggle> _typeToggles;
    Engine::Handle<Engine::ToggleGroup> _toggleGroup;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::function<void(Quor::NameCardFilterType)> _onDecided;
    Quor::NameCardFilterType _filterType = Quor::NameCardFilterType::ShowAll;
    std::vector<Engine::Subscription> _listeners;
};
