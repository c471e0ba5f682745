#include "editor/tools/EditorToolsScreens.h"

#include "editor/tools/MaterialObjectPickerWindow.h"

namespace Quor::EditorTools {

void RegisterScreens() { RegisterScreen<MaterialObjectPickerWindow>(); }

} // namespace Quor::EditorTools
