/*
 * Binds a pooled picker cell to one material: it looks up the record by key, requests the
 * thumbnail and sets the badge and the tap handler. Cells are reused while thumbnails, dialogs and
 * downloads are still pending, so each callback holds a handle to the cell and the request number
 * of its set-up, and does nothing once either is out of date.
 */
#include "editor/tools/MaterialPreviewElementView.h"

#include "content/ContentUtility.h"
#include "content/QuorCommonMaterial.h"
#include "content/QuorIdolMaterial.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "ui/CommonButton.h"
#include "ui/MessagePopup.h"

#include <algorithm>
#include <utility>

// Fully transparent pixels are ignored whatever their colour. One visible pixel of 255, 255, 254
// is enough for false, while an empty vector gives true.
bool MaterialPreviewElementView::IsWhiteOnly(const std::vector<Engine::Color32>& pixels) {
    return std::none_of(pixels.begin(), pixels.end(),
                        [](const Engine::Color32& p) { return p.a > 0 && (p.r != 255 || p.g != 255 || p.b != 255); });
}

void MaterialPreviewElementView::SetupController(const std::shared_ptr<Quor::IPoolableScrollElement>& setupCtrl) {
    auto controller = std::dynamic_pointer_cast<MaterialPreivewElementController>(setupCtrl);
    if (!controller) return;
    // The key has to be in place before SetUp, which finds the record by it.
    materialKey = controller->materialKey;
    SetUp(controller->useCommonMaterial, controller->isDLDone, controller->onDropOnArea);
}

void MaterialPreviewElementView::SetUp(bool useCommonMaterial, bool isDLDone,
                                       MaterialPreivewElementController::OnDropOnArea onDropOnArea) {
    // If the cell is bound again while request 4 is loading, _request becomes 5 and the callbacks
    // that carry 4 drop out.
    const auto request = ++_request;
    Engine::Handle<MaterialPreviewElementView> self(this);
    // A pooled cell shows nothing of its previous material until the new thumbnail arrives.
    if (auto* image = materialImage.get()) image->sprite(nullptr);
    ViewMaster.reset();
    _fileSize = 0;
    // Makes the thumbnail callback. A missing texture leaves the picture blank, and the pixel test
    // runs only for common materials not already marked grey.
    auto arrived = [self, request](bool greyByMaster) {
        return [self, request, greyByMaster](std::shared_ptr<Engine::Texture2D> texture) {
            auto* cell = self.get();
            if (!cell || cell->_request != request || !texture) return;
            cell->ShowThumbnail(texture, greyByMaster || (cell->_isCommon && IsWhiteOnly(texture->GetPixels32())));
        };
    };
    _isCommon = useCommonMaterial;
    if (useCommonMaterial) {
        if (auto record = Quor::QuorCommonMaterial::Instance().GetCommonMaterialByKey(materialKey)) {
            ViewMaster = record->GetGeneralizedMasterData();
            record->GetThumbnail(arrived(false));
        }
    } else if (auto record = Quor::QuorIdolMaterial::Instance().GetIdolMaterialByKey(materialKey)) {
        ViewMaster = record->GetGeneralizedMasterData();
        if (ViewMaster) _fileSize = ViewMaster->fileSize;
        // For idol materials the master data decides on grey: only logos and signs with view type
        // 2 get it, and their pixels are not examined.
        const bool grey = ViewMaster && (ViewMaster->kind == "sozai_logo" || ViewMaster->kind == "sozai_sign") &&
                          ViewMaster->viewType == 2;
        record->GetThumbnail(arrived(grey));
    }
    // A common material counts as present whatever isDLDone says, so its tap never reaches the
    // download question and its file size stays 0.
    _isDownLoadDone = useCommonMaterial || isDLDone;
    if (auto* badge = _dlDoneBadgeImage.get()) badge->SetActive(_isDownLoadDone);

    auto* button = _contentButton.get();
    if (!button) return;
    button->SetOnClick([self, request, onDropOnArea] {
        auto* cell = self.get();
        if (!cell || cell->_request != request) return;
        // Read at the time of the tap, so after OnDownloaded the same handler hands the cell over
        // without asking again.
        if (cell->_isDownLoadDone) {
            if (onDropOnArea) onDropOnArea(cell->node(), std::nullopt);
            return;
        }
        using CreateNameCard = TextDefines::CreateNameCard;
        const std::string message = CreateNameCard::materialDLMessage() + "\n\n\n" + CreateNameCard::param2Size() +
                                    Quor::ContentUtility::GetDownloadSizeString(static_cast<float>(cell->_fileSize));
        MessagePopup::Open(TextDefines::Common::Confirmation(), message, [self, request, onDropOnArea] {
            // The cell may have been given another material while the dialog was open; agreeing
            // then starts no download.
            auto* c = self.get();
            if (!c || c->_request != request) return;
            auto record = Quor::QuorIdolMaterial::Instance().GetIdolMaterialByKey(c->materialKey);
            if (!record) return;
            record->GetFullImage([self, request, onDropOnArea](std::shared_ptr<Engine::Texture2D> image) {
                auto* done = self.get();
                // A download that ends after the cell was reused, or without an image, adds
                // nothing to the card.
                if (!done || done->_request != request || !image) return;
                done->OnDownloaded(onDropOnArea);
            });
        });
    });
}

void MaterialPreviewElementView::OnDownloaded(MaterialPreivewElementController::OnDropOnArea onDropOnArea) {
    _isDownLoadDone = true;
    if (auto* badge = _dlDoneBadgeImage.get()) badge->SetActive(true);
    if (onDropOnArea) onDropOnArea(node(), std::nullopt);
}

void MaterialPreviewElementView::ShowThumbnail(const std::shared_ptr<Engine::Texture2D>& texture, bool grey) {
    auto* image = materialImage.get();
    if (!image) return;
    image->sprite(std::make_shared<Engine::Sprite>(texture));
    // The colour is set in both cases, because a reused cell may still be grey from its last
    // material.
    image->color(grey ? Grey : Engine::Color::white());
}

void MaterialPreviewElementView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableScrollElementViewBase::VisitReferences(v);
    v(materialImage);
    v(_dlDoneBadgeImage);
    v(_contentButton);
}
