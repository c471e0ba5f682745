/*
 * Opens the idol picker for the field and turns the picked id into the idol's name; the picker's
 * callback goes through a handle, as the field may be gone by then.
 */
#include "exchange/TextInputObject_IdolName.h"

#include "content/MasterDataManager.h"
#include "core/TextDefines.h"

namespace Quor {

void TextInputObject_IdolName::OnClickEditButton() {
    Engine::Handle<TextInputObject_IdolName> self(this);
    IdolIconPopup::SceneParam param;
    param.closeable = true;
    param.closeBtnView = true;
    param.type = _historyType;
    param.panelTitle = TextDefines::NameCard::idolFilterPopupTitle();
    param.onComplete = [self](int idolId) {
        if (auto* field = self.get()) field->SetIdolName(idolId);
    };
    IdolIconPopup::Open(param);
}

void TextInputObject_IdolName::SetIdolName(std::int32_t idolId) {
    text(Model::Data::MasterDataManager::GetIdolNameById(idolId));
    // Runs after the text is set, so the callback can read the new name.
    if (auto done = onFinishedEdit()) done();
}

} // namespace Quor
