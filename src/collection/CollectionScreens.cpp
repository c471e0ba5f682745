#include "collection/CollectionScreens.h"

#include "collection/ExchangeNameCardScene.h"
#include "collection/MyNameCardScene.h"
#include "collection/NameCardSelectWindow.h"
#include "collection/PreviewNameCardPopup.h"
#include "collection/SortSettingsPopup.h"

namespace Quor::Collection {

void RegisterScreens() {
    RegisterScreen<ExchangeNameCardScene>();
    RegisterScreen<MyNameCardScene>();
    RegisterScreen<PreviewNameCardPopup>();
    RegisterScreen<SortSettingsPopup>();
    RegisterScreen<FilterSettingsPopup>();
    RegisterScreen<NameCardSelectWindow>();
}

} // namespace Quor::Collection
