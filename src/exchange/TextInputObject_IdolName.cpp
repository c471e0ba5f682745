#include "exchange/TextInputObject_IdolName.h"

#include "content/MasterDataManager.h"
#include "core/TextDefines.h"

namespace Quor {

void TextInputObject_IdolName::OnClickEditButton() {
    Engine::Handle<TextInputObject_IdolName> self(this);
    IdolIconPopup::Open(true, true, _historyType, TextDefines::NameCard::idolFilterPopupTitle(), [self](int idolId) {
        if (auto* field = self.get()) field->SetIdolName(idolId);
    });
}

void TextInputObject_IdolName::SetIdolName(std::int32_t idolId) {
    text(Model::Data::MasterDataManager::GetIdolNameById(idolId));
    if (auto done = onFinishedEdit()) done();
}

} // namespace Quor
