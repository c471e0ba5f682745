/*
 * Calls RegisterScreen once for each window, popup and page scene of the card editor tools, so
 * that a caller needs only this one function and none of the screens' own headers.
 */
#include "editor/tools/EditorToolsScreens.h"

#include "editor/tools/AutoDesignFrameworkScene.h"
#include "editor/tools/AutoDesignIdolScene.h"
#include "editor/tools/CameraCaptureScene.h"
#include "editor/tools/CardFormatSettingScene.h"
#include "editor/tools/CommonColorPickerWindow.h"
#include "editor/tools/CommonGradientPickerWindow.h"
#include "editor/tools/CommonSingleSlider2DWindow.h"
#include "editor/tools/CommonSingleSliderWindow.h"
#include "editor/tools/CreateCardSettingScene.h"
#include "editor/tools/CropImageWindow.h"
#include "editor/tools/DoubleSliderWindow.h"
#include "editor/tools/EditImageScene.h"
#include "editor/tools/IdolIconPopup.h"
#include "editor/tools/MaterialObjectPickerWindow.h"
#include "editor/tools/ProfileInputScene.h"
#include "editor/tools/ProfilePreviewPopup.h"
#include "editor/tools/SelectIdolIllustPopup.h"
#include "editor/tools/TileBgSelectWindow.h"

namespace Quor::EditorTools {

// Each call passes nothing but the class itself, as the template argument, which is why the header
// of every listed screen is included above. EditImageScene and IdolIconPopup, for instance, bring
// a static ClassName and BuildTemplate with them. A new tool screen needs both its include and its
// own line here.
void RegisterScreens() {
    RegisterScreen<MaterialObjectPickerWindow>();
    RegisterScreen<CommonSingleSliderWindow>();
    RegisterScreen<DoubleSliderWindow>();
    RegisterScreen<CommonSingleSlider2DWindow>();
    RegisterScreen<CommonColorPickerWindow>();
    RegisterScreen<TileBgSelectWindow>();
    RegisterScreen<CommonGradientPickerWindow>();
    RegisterScreen<IdolIconPopup>();
    RegisterScreen<CropImageWindow>();
    RegisterScreen<CreateCardSettingScene>();
    RegisterScreen<CardFormatSettingScene>();
    RegisterScreen<AutoDesignFrameworkScene>();
    RegisterScreen<AutoDesignIdolScene>();
    RegisterScreen<ProfileInputScene>();
    RegisterScreen<ProfilePreviewPopup>();
    RegisterScreen<EditImageScene>();
    RegisterScreen<CameraCaptureScene>();
    RegisterScreen<SelectIdolIllustPopup>();
}

} // namespace Quor::EditorTools
