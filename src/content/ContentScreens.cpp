/*
 * Passes both download popup types to RegisterScreen, the only step this subsystem needs.
 */
#include "content/ContentScreens.h"

#include "content/DownloadContentPopup.h"
#include "content/DownloadStatusPopup.h"

namespace Quor::Content {

void RegisterScreens() {
    RegisterScreen<DownloadContentPopup>();
    RegisterScreen<DownloadStatusPopup>();
}

} // namespace Quor::Content
