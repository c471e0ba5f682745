#pragma once
// DesignGalleryList: the thumbnail grid of one gallery tab over its source (DesignInfoManager).
// It lists the source's designs in order, minus those in download slots when it was set up,
// shows the empty notice when nothing is listed, and pages on over-scrolling past the last row.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseScript.h"
#include "gallery/DesignInfoManager.h"
#include "gallery/PoolableCanvasThumbnailElementView.h"
#include "ui/PoolableScrollList.h"
#include "ui/PoolableScrollListView.h"

namespace Quor {

class DesignGalleryList : public BaseScript {
public:
    using Controller = PoolableGalleryCanvasThumbnailElementController;
    using OnClickCard = std::function<void(DesignGalleryList&, Controller&)>;

    // Template settings.
    Engine::Handle<PoolableScrollListView> _scrollView;
    Engine::Handle<PoolableGalleryCanvasThumbnailElementView> _elementTemplate;
    Engine::Handle<Engine::Node> _noCardAlertObj;
    Engine::Handle<Engine::TextLabel> _noCardAlertText;

    PoolableScrollList<PoolableCanvasThumbnailElementController> elementList;

    // A grid of size on root with its notice (allText on the All tab) and its cell template.
    static DesignGalleryList& BuildTemplate(Engine::Node& root, Engine::Vector2 size, const std::string& allText);

    void Init(std::shared_ptr<DesignInfoManager> manager, OnClickCard onClickCard);
    // Loads the source's next page into the grid (from scratch on a first load).
    void RequestCards(std::function<void()> onComplete);
    void SyncDataList();
    void AddElements(const DesignInfoManager::Designs& list);
    void ReceivedDataList(const DesignInfoManager::Designs& list);
    // The row of the design to the top; nothing when it is not listed.
    void ScrollToDesign(const std::string& id);
    void OnContinuousLoadItems();
    void SetDesignInfoManager(std::shared_ptr<DesignInfoManager> manager, bool sync);
    void ReTileImmediate();

    int elementCount() const { return elementList.Count(); }
    const std::shared_ptr<DesignInfoManager>& infoManager() const { return _infoManager; }
    bool noCardAlertShown() const { return _noCardAlertObj && _noCardAlertObj->activeSelf(); }
    std::vector<PoolableGalleryCanvasThumbnailElementView*> GetAllElementViews() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void ShowNoCardAlert();

    std::shared_ptr<DesignInfoManager> _infoManager;
    OnClickCard _onClickCard;
    std::vector<std::string> _downloadedIds;
    std::string _allNoticeText;
};

} // namespace Quor
