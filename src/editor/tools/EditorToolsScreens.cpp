#include "editor/tools/EditorToolsScreens.h"

#include "editor/tools/CameraCaptureScene.h"
#include "editor/tools/CropImageWindow.h"
#include "editor/tools/EditImageScene.h"
#include "editor/tools/IdolIconPopup.h"
#include "editor/tools/MaterialObjectPickerWindow.h"
#include "editor/tools/SelectIdolIllustPopup.h"

namespace Quor::EditorTools {

void RegisterScreens() {
    RegisterScreen<MaterialObjectPickerWindow>();
    RegisterScreen<IdolIconPopup>();
    RegisterScreen<CropImageWindow>();
    RegisterScreen<EditImageScene>();
    RegisterScreen<CameraCaptureScene>();
    RegisterScreen<SelectIdolIllustPopup>();
}

} // namespace Quor::EditorTools
