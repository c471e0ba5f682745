#pragma once
// The screens of the card editor tools.

namespace Quor::EditorTools {

// The material picker, the idol chooser and the photo crop window.
void RegisterScreens();

} // namespace Quor::EditorTools
