#include "collection/CollectionScreens.h"

#include "collection/ExchangeNameCardScene.h"
#include "collection/PreviewNameCardPopup.h"

namespace Quor::Collection {

void RegisterScreens() {
    RegisterScreen<ExchangeNameCardScene>();
    RegisterScreen<PreviewNameCardPopup>();
}

} // namespace Quor::Collection
