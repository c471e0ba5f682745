#pragma once
// NameCardAlbumSceneBase: the page base of the card albums and album-like lists: a pooled card
// grid, the sort, filter and view-type buttons (each optional) with their labels, and the
// counter "{0} / {1}". A concrete album supplies its data, its allowed values and preference
// keys and its server calls: in Init (after the base) it reads its stored values and labels
// them; in InitAsync it sets the grid up with OnClickThumb and a row-visibility callback that
// runs UpdateItemCount. SceneStart puts the grid in normal mode.
//
// EditableNameCardAlbumSceneBase adds the bulk favourite and delete modes through the selection
// bar. The favourite and delete buttons do nothing while a mode is on.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "collection/NameCardSelectWindow.h"
#include "collection/PoolableNameCardListSetting.h"
#include "core/Filter.h"
#include "core/QuorSortTypeExtensions.h"
#include "core/SortParam.h"
#include "ui/PageScene.h"

namespace Engine {
class TextLabel;
}
class CommonButton;

class NameCardAlbumSceneBase : public PageScene {
public:
    using Controller = Quor::PoolableNameCardThumbnailElementController;
    static constexpr const char* ItemCountFormat = "{0} / {1}";

    // Template settings.
    Engine::Handle<Quor::PoolableNameCardListSetting> _listViewSetting;
    Engine::Handle<Engine::TextLabel> _sortText;
    Engine::Handle<Engine::TextLabel> _filterText;
    Engine::Handle<Engine::TextLabel> _showChangedText;
    Engine::Handle<CommonButton> _filterButton;
    Engine::Handle<CommonButton> _sortButton;
    Engine::Handle<CommonButton> _showChangedButton;
    Engine::Handle<Engine::TextLabel> _itemNumberTxt;

    virtual std::uint32_t _maxItemCount() const = 0;
    virtual void OnClickThumb(Controller& element) = 0;
    virtual void OnClickSortButton() = 0;
    virtual void OnClickFilterButton() = 0;
    virtual void OnClickChangeViewButton() = 0;
    virtual void OnSortSettings(Quor::SortParam sortParam);
    virtual void OnFilterSettings(Quor::NameCardFilterType filterType);

    void Init() override;
    void SceneStart() override;

    void UpdateItemCount();
    void UpdateSortTypeAndFilterType();
    void UpdateViewType();
    Quor::PoolableNameCardThumbnailElementView* FirstOrDefaultElement() const;
    std::vector<Quor::PoolableNameCardThumbnailElementView*> GetAllElementViews() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

    // What an album's template holds. buildElement makes the grid's thumbnail view; the
    // buttons are made only when asked for (a list without them binds no handler).
    struct TemplateParts {
        bool sort = true, filter = true, view = true;
        bool favourite = false, remove = false;
        std::function<Quor::PoolableNameCardThumbnailElementView&(Engine::Node&)> buildElement;
    };
    // The page layout of an album with its header area, on root, for the album component.
    static void BuildAlbumLayout(Engine::Node& root, NameCardAlbumSceneBase& album, const TemplateParts& parts);

protected:
    Quor::SortParam _sortParam{Quor::NameCardSortType::CreatedDate, Quor::SortOrder::Desc};
    Quor::NameCardFilterType _filterType = Quor::NameCardFilterType::ShowAll;
    Quor::NameCardViewType _viewType = Quor::NameCardViewType::Title;
};

class EditableNameCardAlbumSceneBase : public NameCardAlbumSceneBase {
public:
    using Controllers = std::vector<std::shared_ptr<Controller>>;

    // Template settings.
    Engine::Handle<CommonButton> _favButton;
    Engine::Handle<CommonButton> _delButton;

    bool IsSelecting() const { return _selectHandle && _selectHandle->isSelecting; }
    const std::shared_ptr<NameCardSelectHandle>& selectHandle() const { return _selectHandle; }

    virtual void SwitchToFavMode();
    virtual void SwitchToDeleteMode();
    virtual void ReturnNormalMode();
    virtual void ChangeDetailScene(Controller& element) = 0;
    virtual void SetFavorite(Controllers favElements, std::function<void()> onComplete) = 0;
    virtual void DeleteElements(Controllers deleteElements, std::function<void()> onComplete) = 0;

    void Init() override;
    void OnClickThumb(Controller& element) override;
    void OnPressAndroidBackKey() override;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCloseNameCardSelectWindow();
    void OnDecideFavorite(int selectedCount);
    virtual void OnDecideDelete(int selectedCount);
    Controllers SelectedElements() const;

    std::shared_ptr<NameCardSelectHandle> _selectHandle;

private:
    void OpenSelection(const std::string& title, bool isDelete);
};
