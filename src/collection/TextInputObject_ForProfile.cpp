/*
 * Handles one profile input whose tag decides how it is edited: an Idol field opens the idol
 * picker, the others open a text popup. Picking or deleting an idol sets the text first and then
 * calls Finished, so the listener reads the new value. Popup and button callbacks hold a handle to
 * the field and do nothing once it is gone.
 */
#include "collection/TextInputObject_ForProfile.h"

#include "api/records/IdolMasterRecords.h"
#include "api/records/RecordHooks.h"
#include "collection/CollectionHooks.h"
#include "core/TextDefines.h"
#include "engine/scene/Node.h"
#include "ui/CommonButton.h"
#include "ui/TextInputPopup.h"

namespace Quor {

using Tag = QuorDefines::ProfileTag;

void TextInputObject_ForProfile::OnCreate() {
    TextInputObject::OnCreate();
    Engine::Handle<TextInputObject_ForProfile> self(this);
    if (auto* del = _delButton.get())
        del->SetOnClick([self] {
            if (auto* field = self.get()) field->OnClickDelButton();
        });
}

std::string TextInputObject_ForProfile::text() const { return TextInputObject::text(); }

// For an Idol field the delete button follows the text and shows only while there is a name to
// delete. For other tags its state is left alone.
void TextInputObject_ForProfile::text(const std::string& value) {
    TextInputObject::text(value);
    if (_profileTag == Tag::Idol)
        if (auto* del = _delButton.get()) del->node().SetActive(!value.empty());
}

// Switching off also hides the delete and copy buttons; switching on does not bring them back.
// Since text() can show the delete button again, a read-only Idol field needs its text set before
// this call.
void TextInputObject_ForProfile::SetEditButtonActive(bool active) {
    TextInputObject::SetEditButtonActive(active);
    if (active) return;
    if (auto* del = _delButton.get()) del->node().SetActive(false);
    DeactiveCopyButton();
}

void TextInputObject_ForProfile::DeactiveCopyButton() {
    if (auto* copy = _copyButton.get()) copy->node().SetActive(false);
}

// An id that matches no row, or missing rows, gives an empty name; the field is then cleared and
// the edit is still reported.
void TextInputObject_ForProfile::SetIdolName(std::int32_t idolId) {
    std::string name;
    // The same idol rows the profile's names are read from.
    if (auto rows = Model::Data::RecordHooks::hooks().idolRows())
        for (const auto& row : *rows)
            if (row && row->id == idolId) {
                name = row->idolNameFull.value_or("");
                break;
            }
    text(name);
    Finished();
}

void TextInputObject_ForProfile::OnClickDelButton() {
    text("");
    Finished();
}

void TextInputObject_ForProfile::Finished() {
    if (auto done = onFinishedEdit()) done();
}

void TextInputObject_ForProfile::OnClickEditButton() {
    Engine::Handle<TextInputObject_ForProfile> self(this);
    if (_profileTag == Tag::Idol) {
        CollectionHooks::hooks().openIdolIconPopup(TextDefines::NameCard::idolChoicePopupTitle(),
                                                   CollectionHooks::IdolHistory::Profile, [self](std::int32_t idolId) {
                                                       if (auto* field = self.get()) field->SetIdolName(idolId);
                                                   });
        return;
    }
    const auto& limits = QuorDefines::inputLimitBytes();
    const auto limit = limits.find(static_cast<int>(_profileTag));
    // A tag without an entry in the table gets the limit 0.
    inputLimit = limit == limits.end() ? 0 : limit->second;
    lineType = Engine::InputField::LineType::SingleLine;
    if (_profileTag == Tag::Memo) {
        limitLine = MemoLines;
        lineType = Engine::InputField::LineType::MultiLineNewline;
        // The table's limit covers the whole memo, while the popup gets an equal share per line.
        // The division drops the remainder: 100 bytes over 3 lines would give 33 each.
        inputLimit /= MemoLines;
    }
    TextInputPopup::Open(
        text(),
        [self](const std::string& result) {
            if (auto* field = self.get()) field->OnEditResult(result);
        },
        inputLimit, TextDefines::NameCard::textInputPopupTitle(), lineType, limitLine, contentType);
}

void TextInputObject_ForProfile::VisitReferences(Engine::ReferenceVisitor& v) {
    TextInputObject::VisitReferences(v);
    v(_delButton);
    v(_copyButton);
}

} // namespace Quor
