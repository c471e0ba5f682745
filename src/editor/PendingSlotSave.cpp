// A stand-in for the live card's save into its own local slot until the card capture lands: the
// canvas record is written without thumbnails or previews. Removed when the capture is merged.
#include "card/canvas/NameCardObject.h"
#include "core/DataHandler.h"
#include "core/QuorDefines.h"

namespace Quor {

void NameCardObject::SaveCurrentToMyLocalCanvas(const Model::Data::ProfileInfoData* profile, OnSaved onComplete) {
    const auto& titles = QuorDefines::canvasDefaultTitle();
    const auto title = titles.find(_fileName);
    if (title == titles.end()) {
        if (onComplete) onComplete("");
        return;
    }
    const NameCardSaveData record(title->second, this, {}, {}, {}, {}, profile);
    if (!Core::tools::DataHandler::saveData(record, _fileName + ".canvas", LocalFolder)) {
        if (onComplete) onComplete("");
        return;
    }
    isDirty = false;
    NameCardCache::Remove(_fileName, LocalFolder);
    if (onComplete) onComplete(_fileName);
}

} // namespace Quor
