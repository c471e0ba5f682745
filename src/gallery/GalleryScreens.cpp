/*
 * Hands the gallery's scenes and popups to RegisterScreen one type at a time, with the includes
 * supplying the class definitions.
 */
#include "gallery/GalleryScreens.h"

#include "gallery/DesignCategoryBrandPopup.h"
#include "gallery/DesignGalleryDetailScene.h"
#include "gallery/DesignGalleryFilterSettingsPopup.h"
#include "gallery/DesignGalleryMenuPopup.h"
#include "gallery/DesignGalleryScene.h"
#include "gallery/DesignGallerySortSettingsPopup.h"
#include "gallery/MyUploadDesignListScene.h"
#include "gallery/OrderRealCardScene.h"
#include "gallery/PrintDataOutputScene.h"
#include "gallery/UploadDesignConfirmPopup.h"

namespace Quor::Gallery {

// A new gallery screen needs its include above and its own line here; nothing else in this
// function depends on the order of the lines.
void RegisterScreens() {
    RegisterScreen<DesignGalleryScene>();
    RegisterScreen<DesignGalleryDetailScene>();
    RegisterScreen<DesignGallerySortSettingsPopup>();
    RegisterScreen<DesignGalleryFilterSettingsPopup>();
    RegisterScreen<DesignCategoryBrandPopup>();
    RegisterScreen<DesignGalleryMenuPopup>();
    RegisterScreen<MyUploadDesignListScene>();
    RegisterScreen<OrderRealCardScene>();
    RegisterScreen<PrintDataOutputScene>();
    RegisterScreen<UploadDesignConfirmPopup>();
}

} // namespace Quor::Gallery
