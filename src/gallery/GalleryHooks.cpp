/*
 * Gives callers one shared GalleryHooks table, built on first use.
 */
#include "gallery/GalleryHooks.h"

namespace Quor {

GalleryHooks& GalleryHooks::hooks() {
    static GalleryHooks table;
    return table;
}

} // namespace Quor
