#pragma once
// NameCardCanvasView: one side of a stored canvas, its thumbnail or full image as kept inside the
// canvas record, read through the card cache (bound to the view) from the canvas kind's folder.
// A gallery design is shown by id, its canvas downloaded first when missing. A record without
// the side's image shows the empty icon and still answers true: the record was found.

#include <functional>
#include <string>

#include "card/canvas/NameCardViewBase.h"
#include "card/model/CanvasManager.h"
#include "core/DateTime.h"

namespace Quor {

class NameCardCanvasView : public NameCardViewBase {
public:
    using SavePathType = CanvasManager::SavePathType;

    // Template setting.
    Engine::Handle<Engine::Node> _downloadIconObj;

    // A view on root of that size: the card image, the empty icon, the download icon and the
    // fade group.
    static NameCardCanvasView& BuildTemplate(Engine::Node& root, Engine::Vector2 size);

    // Shows side A (isFront) or B of the canvas fileName (without extension) of the kind.
    void Setup(const std::string& fileName, bool isFront, OnLoaded onComplete, SavePathType pathType, bool isThumb);
    // Shows a gallery design by id, downloading its canvas into the kind first when missing.
    // onComplete(false) when the download failed.
    void SetupWithId(const std::string& canvasId, bool isFront, OnLoaded onComplete, SavePathType pathType,
                     bool isThumb);

    void LoadThumbnailImage(bool isFront, OnLoaded onComplete) override;
    void LoadFullImage(bool isFront, OnLoaded onComplete) override;

    // The shown canvas's last update, the minimum date without record; dropped when the view
    // has gone.
    void RequestUpdateDate(std::function<void(DateTime)> onResp);

    SavePathType pathType() const { return _pathType; }
    void pathType(SavePathType value) { _pathType = value; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void LoadImage(bool isFront, bool isThumb, OnLoaded onComplete);

    SavePathType _pathType = SavePathType::LocalCanvas;
};

} // namespace Quor
