#include "editor/tools/EditorToolsScreens.h"

#include "editor/tools/CropImageWindow.h"
#include "editor/tools/IdolIconPopup.h"
#include "editor/tools/MaterialObjectPickerWindow.h"

namespace Quor::EditorTools {

void RegisterScreens() {
    RegisterScreen<MaterialObjectPickerWindow>();
    RegisterScreen<IdolIconPopup>();
    RegisterScreen<CropImageWindow>();
}

} // namespace Quor::EditorTools
