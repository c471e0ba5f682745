#pragma once
// GalleryHooks: what the gallery pages ask of the subsystem above them (the profile slots). The
// composition root fills every entry.

#include "core/Hook.h"

namespace Quor {

struct GalleryHooks {
    // NameCardDescriptionInfoScene.Open.
    Core::Hook<void()> openProfileSlots{"GalleryHooks.openProfileSlots"};

    static GalleryHooks& hooks();
};

} // namespace Quor
