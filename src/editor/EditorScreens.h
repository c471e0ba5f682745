#pragma once
// The screens of the card editor subsystem.

namespace Quor::Editor {

// The create-mode menu and the card-design cautions.
void RegisterScreens();

} // namespace Quor::Editor
