#pragma once
// The screens of the card editor tools.

namespace Quor::EditorTools {

// The material picker, the idol chooser, the photo crop window, the image editor, the camera page
// and the illustration-replace popup.
void RegisterScreens();

} // namespace Quor::EditorTools
