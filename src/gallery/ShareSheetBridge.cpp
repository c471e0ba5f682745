/*
 * Turns a text, an optional link and up to two image paths into one request for the platform's
 * share sheet.
 */
#include "gallery/ShareSheetBridge.h"

#include "core/Settings.h"
#include "engine/device/IPermissionService.h"
#include "engine/device/IShareSheet.h"
#include "ui/MessagePopup.h"

#include <utility>

namespace Quor {

void ShareSheetBridge::Open(const std::string& text, const std::string& url, std::optional<std::string> texture1Uri,
                            std::optional<std::string> texture2Uri) {
    Engine::Device::ShareRequest request;
    request.authority = Core::Settings::Get("application_identifier") + AuthoritySuffix;
    auto permissions = Engine::Device::IPermissionService::Current();
    // The album is named only when writing to external storage has been granted; otherwise the
    // field keeps its default and sharing goes on without it.
    if (permissions && permissions->HasUserAuthorizedPermission(Engine::Device::Permission::ExternalStorageWrite))
        request.album = AlbumName;
    request.text = url.empty() ? text : text + " " + url;
    request.path1 = std::move(texture1Uri);
    request.path2 = std::move(texture2Uri);
    Engine::Device::IShareSheet::Current()->Open(request, [](const std::string& notice) {
        // An empty notice means there is nothing to tell, so no dialog opens.
        if (!notice.empty()) MessagePopup::OpenOK(notice);
    });
}

} // namespace Quor
