#pragma once
// The screens of the card editor subsystem.

namespace Quor::Editor {

// The create-mode menu, the card-design cautions, the card editor with its edit-end popup and
// stacking-order window, and the finishing page.
void RegisterScreens();

} // namespace Quor::Editor
