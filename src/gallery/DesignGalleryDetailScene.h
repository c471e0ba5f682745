#pragma once
// DesignGalleryDetailScene: the designs of one gallery source, one per page, from the tapped one:
// both sides, the publisher's profile (read-only), likes, a flip, the full-screen preview, the
// design id, the publisher's other designs, and the download into a download slot. The pages are
// built once on loading; only downloads change them. Back hands both sources to the gallery
// with the design last shown.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gallery/DesignInfoManager.h"
#include "gallery/PoolableGalleryCanvasDetailElementController.h"
#include "gallery/PoolableGalleryNameCardDetailElementView.h"
#include "ui/PageScene.h"
#include "ui/PagerView.h"
#include "ui/PoolableScrollList.h"

class CommonButton;
namespace Engine {
class Graphic;
class TextLabel;
} // namespace Engine
namespace Quor {
class ProfileViewForOption;
class DesignGalleryProfileElementForOption;
} // namespace Quor

class DesignGalleryDetailScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "DesignGalleryDetailScene";
    static void BuildTemplate(Engine::Node& root);

    using Controller = Quor::PoolableGalleryCanvasDetailElementController;
    using Design = Quor::DesignInfoManager::Design;

    struct SceneParam : BaseSceneParam {
        std::shared_ptr<Quor::DesignInfoManager> allInfoManager;
        std::shared_ptr<Quor::DesignInfoManager> pickupInfoManager;
        int targetIndex = 0;
        bool isPickup = false;
    };

    SceneParamPtr GetCommonMenuWindowParam() override;
    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;
    void BackScene() override;

    void SetupCanvasDetail(std::function<void()> onComplete);
    void OnChangePage(int pageIndex);
    void OnClickPreview();
    void OnClickNameCardId();
    void OnClickOtherDesign();
    void OnClickGood();
    void OnClickDownload();
    void OnClickRevers();
    void OnPreviewClose(int index);

    int pageCount() const { return _elementList.Count(); }
    int currentPageIndex();
    Controller* CurrentController();
    const std::shared_ptr<Quor::DesignInfoManager>& infoManager() const { return _infoManager; }
    // The record the page shows: the detail when cached, else the list's.
    Design CurrentRecord();

    // Template settings.
    Engine::Handle<Quor::ProfileViewForOption> _profileView;
    Engine::Handle<Quor::DesignGalleryProfileElementForOption> _profileRowTemplate;
    Engine::Handle<CommonButton> _previewBtn;
    Engine::Handle<CommonButton> _idBtn;
    Engine::Handle<CommonButton> _otherDesignBtn;
    Engine::Handle<CommonButton> _goodBtn;
    Engine::Handle<Engine::Graphic> _goodIcon;
    Engine::Handle<Engine::TextLabel> _goodCountText;
    Engine::Handle<CommonButton> _downloadBtn;
    Engine::Handle<CommonButton> _reversBtn;
    Engine::Handle<Engine::Node> _frontSide;
    Engine::Handle<Engine::Node> _backSide;
    Engine::Handle<Quor::PoolablePagerView> _pagerView;
    Engine::Handle<Quor::PoolableGalleryNameCardDetailElementView> _elementViewTemplate;

    Quor::PoolableScrollList<Quor::PoolableNameCardDetailElementController> _elementList;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void BuildPages(const Quor::DesignInfoManager::Designs& designs);
    void SetSideLabels(bool showingSideA);
    void SetGoodButtonState(const Design& record);
    void OnDownloaded(const Design& design, bool heldDesign);
    void MoveAfterRemoval(int removedIndex);

    std::shared_ptr<SceneParam> _param;
    std::shared_ptr<Quor::DesignInfoManager> _infoManager;
};
