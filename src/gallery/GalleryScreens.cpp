#include "gallery/GalleryScreens.h"

#include "gallery/DesignGalleryScene.h"
#include "gallery/PrintDataOutputScene.h"

namespace Quor::Gallery {

void RegisterScreens() {
    RegisterScreen<DesignGalleryScene>();
    RegisterScreen<PrintDataOutputScene>();
}

} // namespace Quor::Gallery
