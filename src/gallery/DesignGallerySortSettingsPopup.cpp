/*
 * Supplies the gallery's four sort rows to the shared sort popup and opens it with the caller's
 * parameter.
 */
#include "gallery/DesignGallerySortSettingsPopup.h"

#include "ui/QuorSceneManager.h"

using Quor::NameCardSortType;
using Quor::SortOrder;

// Monthly and FullTime have a descending row only, since DesignInfoManager::OrderWord gives each a
// single word whatever the order.
void DesignGallerySortSettingsPopup::BuildTemplate(Engine::Node& root) {
    BuildRows(root, root.AddComponent<DesignGallerySortSettingsPopup>(),
              {{NameCardSortType::ReleaseDate, SortOrder::Desc},
               {NameCardSortType::ReleaseDate, SortOrder::Asc},
               {NameCardSortType::Monthly, SortOrder::Desc},
               {NameCardSortType::FullTime, SortOrder::Desc}});
}

void DesignGallerySortSettingsPopup::Open(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenPopup<DesignGallerySortSettingsPopup>(std::move(param), false, true);
}
