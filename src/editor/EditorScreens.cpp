#include "editor/EditorScreens.h"

#include "editor/CreateModeSelectScene.h"
#include "editor/NameCardDesignCautionPopup.h"

namespace Quor::Editor {

void RegisterScreens() {
    RegisterScreen<CreateModeSelectScene>();
    RegisterScreen<NameCardDesignCautionPopup>();
}

} // namespace Quor::Editor
