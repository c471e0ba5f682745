#include "collection/CollectionScreens.h"

#include "collection/ExchangeNameCardScene.h"

namespace Quor::Collection {

void RegisterScreens() { RegisterScreen<ExchangeNameCardScene>(); }

} // namespace Quor::Collection
