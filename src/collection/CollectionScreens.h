#pragma once
// The screens of the card collection subsystem.

namespace Quor::Collection {

// The own-cards and received-cards albums.
void RegisterScreens();

} // namespace Quor::Collection
