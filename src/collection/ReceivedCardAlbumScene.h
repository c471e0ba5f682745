/*
 * Adds the rules for favourites to the generic card album and connects its bulk actions to the
 * received-card service. Each mode switch runs the base switch first and then adjusts the cards of
 * the grid. Favourite and delete requests finish in callbacks that reach the album through a
 * handle, since it may be closed before the answer comes.
 */
#pragma once
// ReceivedCardAlbumScene: what the albums over received cards share: favourites cannot be
// deleted (greyed but tappable in delete mode, so the tap reaches the refusal; disabled in
// favourite mode), the favourite and delete requests through the received-card cache with the
// grid rebuilt afterwards, the deleted cards' image files removed, and the detail pager over the
// list the album shows. Traits as CardAlbumScene's, over the received-card service.

#include <functional>
#include <string>
#include <vector>

#include "card/canvas/NameCardObject.h"
#include "collection/CardAlbumScene.h"
#include "collection/ExchangeNameCardDetailScene.h"
#include "core/TextDefines.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"

// The base class depends on Traits, so its members are reached through this-> or Base::; a plain
// name would not be looked up there.
template <class Traits>
class ReceivedCardAlbumScene : public CardAlbumScene<Traits> {
public:
    using Base = CardAlbumScene<Traits>;
    using Card = typename Base::Card;
    using Service = typename Base::Service;
    using Controller = typename Base::Controller;
    using Controllers = typename Base::Controllers;

    // Refuses only when the grid is in delete mode and the tapped card is a favourite; a missing
    // grid or record falls through to the normal click.
    void OnClickThumb(Controller& element) override {
        auto* grid = this->_listViewSetting.get();
        const Card* card = Base::RecordOf(element);
        if (grid && grid->isDeleteMode && card && card->isFavorite) {
            MessagePopup::OpenOK(TextDefines::Album::myNameCardDeleteErrorTitle(),
                                 TextDefines::Album::myNameCardDeleteFavMsg(), nullptr, false, true);
            // Takes the selection off again, so the refused card does not end up among the cards
            // to delete.
            element.SelectCard(false, true);
            return;
        }
        EditableNameCardAlbumSceneBase::OnClickThumb(element);
    }
    void SwitchToFavMode() override {
        EditableNameCardAlbumSceneBase::SwitchToFavMode();
        MarkFavourites(false);
    }
    void SwitchToDeleteMode() override {
        EditableNameCardAlbumSceneBase::SwitchToDeleteMode();
        MarkFavourites(true);
    }
    void ReturnNormalMode() override {
        EditableNameCardAlbumSceneBase::ReturnNormalMode();
        this->ReInitData();
    }
    // The focus index is a position in the list handed over, so the list has to be the one the
    // grid shows, in the same order.
    void ChangeDetailScene(Controller& element) override {
        auto param = std::make_shared<ExchangeNameCardDetailScene::SceneParam>();
        param->dataArray = this->GetDisplayDataList();
        param->focusIndex = element.index;
        SceneBase::sceneManager().template ChangeScene<ExchangeNameCardDetailScene>(param);
    }
    void SetFavorite(Controllers favElements, std::function<void()> onComplete) override {
        Engine::Handle<ReceivedCardAlbumScene> self(this);
        Service::CollectionsFavoites(Base::IdsOf(favElements), [self, onComplete] {
            auto* album = self.get();
            // If the album is gone, onComplete is dropped too, as there is no screen left to
            // update.
            if (!album) return;
            album->AfterBulkChange();
            if (onComplete) onComplete();
        });
    }
    // The ids are copied out before the request because the callback rebuilds the grid and then
    // still needs them. Image files are deleted even when the album has closed, whereas onComplete
    // runs last and only while the album exists.
    void DeleteElements(Controllers deleteElements, std::function<void()> onComplete) override {
        const std::vector<std::string> ids = Base::IdsOf(deleteElements);
        Engine::Handle<ReceivedCardAlbumScene> self(this);
        Service::RemoveCollections(ids, [self, ids, onComplete] {
            auto* album = self.get();
            if (album) album->AfterBulkChange();
            for (const auto& id : ids)
                Quor::NameCardObject::DeleteCard(id, Quor::NameCardManager::SavePathType::CollectionCard);
            if (album && onComplete) onComplete();
        });
    }

private:
    // Also makes the other cards interactable again: a controller that is not a favourite, or has
    // no record, gets true. With colorOnly a favourite only looks disabled and still receives the
    // tap.
    void MarkFavourites(bool colorOnly) {
        if (auto* grid = this->_listViewSetting.get())
            for (const auto& controller : grid->elementList) {
                const Card* card = Base::RecordOf(*controller);
                controller->SetInteractable(!(card && card->isFavorite), colorOnly);
            }
    }
};
