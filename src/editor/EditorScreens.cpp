/*
 * Registers the scenes, popups and windows of the card editor with the screen system, one
 * RegisterScreen call per type; RegisterScreens holds no state and decides nothing itself.
 */
#include "editor/EditorScreens.h"

#include "editor/CreateModeSelectScene.h"
#include "editor/CreateNameCardEditEndPopup.h"
#include "editor/CreateNameCardScene.h"
#include "editor/DeleteCanvasPopup.h"
#include "editor/DownloadCanvasPopup.h"
#include "editor/DuplicateCanvasPopup.h"
#include "editor/ExportNameCardScene.h"
#include "editor/LayerChangeMenuWindow.h"
#include "editor/NameCardDesignCautionPopup.h"
#include "editor/NewCanvasDesignPopup.h"
#include "editor/ObjectMoveWindow.h"
#include "editor/OpenCanvasConfirmPopup.h"
#include "editor/OpenCanvasPopup.h"

namespace Quor::Editor {

// Each type named here must be complete, so a new screen needs both its include above and its line
// here. DeleteCanvasConfirmPopup and DuplicateCanvasConfirmPopup have no include named after them
// and reach this function through one of the other headers.
void RegisterScreens() {
    RegisterScreen<CreateModeSelectScene>();
    RegisterScreen<NameCardDesignCautionPopup>();
    RegisterScreen<CreateNameCardScene>();
    RegisterScreen<CreateNameCardEditEndPopup>();
    RegisterScreen<LayerChangeMenuWindow>();
    RegisterScreen<ExportNameCardScene>();
    RegisterScreen<ObjectMoveWindow>();
    RegisterScreen<NewCanvasDesignPopup>();
    RegisterScreen<OpenCanvasPopup>();
    RegisterScreen<OpenCanvasConfirmPopup>();
    RegisterScreen<DeleteCanvasPopup>();
    RegisterScreen<DeleteCanvasConfirmPopup>();
    RegisterScreen<DuplicateCanvasPopup>();
    RegisterScreen<DuplicateCanvasConfirmPopup>();
    RegisterScreen<DownloadCanvasPopup>();
}

} // namespace Quor::Editor
