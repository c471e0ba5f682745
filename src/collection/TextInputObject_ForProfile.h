#pragma once
// TextInputObject_ForProfile: the tap-to-edit field of one profile item. It applies the item's
// Shift_JIS byte limit, makes the memo a four-line field, opens the idol picker instead of the text
// popup for idol inputs, and carries a delete button (idol inputs) and a copy button.

#include <cstdint>

#include "core/QuorDefines.h"
#include "ui/TextInputObject.h"

namespace Quor {

class TextInputObject_ForProfile : public TextInputObject {
public:
    static constexpr int MemoLines = 4;

    std::string text() const override;
    // For an idol input the delete button shows exactly when the text is not empty.
    void text(const std::string& value) override;
    // The base behaviour; hiding also hides the delete and copy buttons.
    void SetEditButtonActive(bool active) override;
    void OnClickEditButton() override;
    // The idol's full name ("" for an unknown id), then the finished-edit callback.
    void SetIdolName(std::int32_t idolId);
    void OnClickDelButton();
    void DeactiveCopyButton();

    QuorDefines::ProfileTag profileTag() const { return _profileTag; }
    void profileTag(QuorDefines::ProfileTag tag) { _profileTag = tag; }

    // Template settings.
    Engine::Handle<CommonButton> _delButton;
    Engine::Handle<CommonButton> _copyButton;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;

private:
    void Finished();

    QuorDefines::ProfileTag _profileTag = QuorDefines::ProfileTag::None;
};

} // namespace Quor
