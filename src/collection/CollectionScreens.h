#pragma once
// The screens of the card collection subsystem.

namespace Quor::Collection {

// The received-cards album.
void RegisterScreens();

} // namespace Quor::Collection
