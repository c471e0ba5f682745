#pragma once
// The screens of the card collection subsystem.

namespace Quor::Collection {

// The own-cards and received-cards albums, the card preview, the sort and filter popups and the
// selection bar.
void RegisterScreens();

} // namespace Quor::Collection
