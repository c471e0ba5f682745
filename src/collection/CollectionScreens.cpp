/*
 * Registers the screens of the card collection, with one RegisterScreen instantiation for each
 * type. A new collection screen needs its header and its own line here. FilterSettingsPopup has no
 * header named after it in the list above: its declaration comes in through one of the others.
 */
#include "collection/CollectionScreens.h"

#include "collection/CardIdViewPopup.h"
#include "collection/ExchangeNameCardDetailScene.h"
#include "collection/ExchangeNameCardScene.h"
#include "collection/MyNameCardDetailScene.h"
#include "collection/MyNameCardScene.h"
#include "collection/NameCardSelectWindow.h"
#include "collection/PreviewNameCardPopup.h"
#include "collection/ProfileDetailPopup.h"
#include "collection/SortSettingsPopup.h"

namespace Quor::Collection {

void RegisterScreens() {
    RegisterScreen<ExchangeNameCardScene>();
    RegisterScreen<MyNameCardScene>();
    RegisterScreen<PreviewNameCardPopup>();
    RegisterScreen<SortSettingsPopup>();
    RegisterScreen<FilterSettingsPopup>();
    RegisterScreen<NameCardSelectWindow>();
    RegisterScreen<Quor::ProfileDetailPopup>();
    RegisterScreen<CardIdViewPopup>();
    RegisterScreen<Quor::MyNameCardDetailScene>();
    RegisterScreen<ExchangeNameCardDetailScene>();
}

} // namespace Quor::Collection
