#pragma once
// One cell of the material picker: MaterialPreivewElementController (the material's key, whether
// it is a common one and whether its full image is on the device) and MaterialPreviewElementView
// (its thumbnail, a badge when it can be added at once, and the button). A tap on a material that
// is not on the device asks before downloading it.

#include "content/MasterDataManager.h"
#include "engine/scene/Color.h"
#include "engine/scene/Math.h"
#include "ui/PoolableScrollListView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CommonButton;
namespace Engine {
class Image;
class Node;
class Texture2D;
} // namespace Engine

class MaterialPreivewElementController : public Quor::IPoolableScrollElement {
public:
    // The tapped cell and where it was dropped (none: a tap, the card centre).
    using OnDropOnArea = std::function<void(Engine::Node& element, std::optional<Engine::Vector3> position)>;

    std::string materialKey;
    bool useCommonMaterial = false;
    bool isDLDone = false;
    OnDropOnArea onDropOnArea;
};

class MaterialPreviewElementView : public Quor::PoolableScrollElementViewBase {
public:
    using GeneralizedMasterData = Quor::Model::Data::MasterDataManager::GeneralizedMasterData;
    static constexpr Engine::Color Grey{0.5f, 0.5f, 0.5f, 1};

    // A thumbnail drawn in white alone (or nothing at all) would vanish on the white cell.
    static bool IsWhiteOnly(const std::vector<Engine::Color32>& pixels);

    int elementCountForEachRow() const override { return 2; }
    void SetupController(const std::shared_ptr<Quor::IPoolableScrollElement>& setupCtrl) override;
    void RegisterEvents() override {}
    void UnregisterEvents() override {}
    void SetUp(bool useCommonMaterial, bool isDLDone, MaterialPreivewElementController::OnDropOnArea onDropOnArea);

    std::string materialKey;
    std::optional<GeneralizedMasterData> ViewMaster;
    bool isDownLoadDone() const { return _isDownLoadDone; }
    int fileSize() const { return _fileSize; }

    // Template settings.
    Engine::Handle<Engine::Image> materialImage;
    Engine::Handle<Engine::Node> _dlDoneBadgeImage;
    Engine::Handle<CommonButton> _contentButton;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void ShowThumbnail(const std::shared_ptr<Engine::Texture2D>& texture, bool grey);
    void OnDownloaded(MaterialPreivewElementController::OnDropOnArea onDropOnArea);

    int _fileSize = 0;
    bool _isDownLoadDone = false;
    bool _isCommon = false;
    // Each set-up takes a new number; a thumbnail arriving for an older one is dropped.
    std::uint64_t _request = 0;
};
