#include "editor/EditorScreens.h"

#include "editor/CreateModeSelectScene.h"
#include "editor/CreateNameCardEditEndPopup.h"
#include "editor/CreateNameCardScene.h"
#include "editor/ExportNameCardScene.h"
#include "editor/LayerChangeMenuWindow.h"
#include "editor/NameCardDesignCautionPopup.h"
#include "editor/ObjectMoveWindow.h"

namespace Quor::Editor {

void RegisterScreens() {
    RegisterScreen<CreateModeSelectScene>();
    RegisterScreen<NameCardDesignCautionPopup>();
    RegisterScreen<CreateNameCardScene>();
    RegisterScreen<CreateNameCardEditEndPopup>();
    RegisterScreen<LayerChangeMenuWindow>();
    RegisterScreen<ExportNameCardScene>();
    RegisterScreen<ObjectMoveWindow>();
}

} // namespace Quor::Editor
