#pragma once
// ShareSheetBridge: the thin bridge to the platform's share utility (Engine::Device::IShareSheet)
// for up to two image files. A notice the sheet gives back (the desktop's copies) is shown in a
// one-button dialog.

#include <optional>
#include <string>

namespace Quor {

class ShareSheetBridge {
public:
    ShareSheetBridge() = delete;

    static constexpr const char* AuthoritySuffix = ".fileprovider";
    static constexpr const char* AlbumName = "Album";

    // text + " " + url when url is given; either path may be missing.
    static void Open(const std::string& text, const std::string& url, std::optional<std::string> texture1Uri,
                     std::optional<std::string> texture2Uri);
};

} // namespace Quor
