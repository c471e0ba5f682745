#include "collection/CollectionScreens.h"

#include "collection/ExchangeNameCardScene.h"
#include "collection/MyNameCardScene.h"

namespace Quor::Collection {

void RegisterScreens() {
    RegisterScreen<ExchangeNameCardScene>();
    RegisterScreen<MyNameCardScene>();
}

} // namespace Quor::Collection
