#pragma once
// The screens of the card editor tools.

namespace Quor::EditorTools {

// The material picker.
void RegisterScreens();

} // namespace Quor::EditorTools
