#pragma once
// TextInputObject_IdolName: an idol-name field. Its edit button opens the idol picker rather than
// the text entry popup, and the picked idol's full name becomes the text.

#include "editor/tools/IdolIconPopup.h"
#include "ui/TextInputObject.h"

#include <cstdint>

namespace Quor {

class TextInputObject_IdolName : public TextInputObject {
public:
    TextInputObject_IdolName() {
        inputLimit = 30;
        limitLine = 1;
    }

    void OnClickEditButton() override;
    // The full name of the first idol row with the id (empty when none), then the edit callback.
    void SetIdolName(std::int32_t idolId);

    IdolIconPopup::HistoryType _historyType = IdolIconPopup::HistoryType::OnlineExchange;
};

} // namespace Quor
