#include "editor/ObjectBaseParameterHelper.h"

#include "api/records/ProfileRecords.h"
#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/TextObject.h"
#include "core/TextDefines.h"
#include "ui/TextInputPopup.h"

#include <utility>

using Engine::InputField;
using Quor::NameCardObject;
using Quor::ObjectBase;
using Quor::TextObject;
using Quor::Model::Data::ProfileInfoData;

namespace {

// The multi-line entry of the editor: no line limit, so the cut is to the byte limit in total.
void OpenMultiLine(std::string input, std::function<void(const std::string&)> output) {
    TextInputPopup::Open(std::move(input), std::move(output), ObjectBaseParameterHelper::TextByteLimit,
                         TextDefines::CreateNameCard::textInfoPopupTitle(), InputField::LineType::MultiLineNewline, 0,
                         InputField::ContentType::Standard);
}

std::string AccountAt(const ProfileInfoData& profile, std::size_t index) {
    if (!profile.sns || index >= profile.sns->size()) return "";
    const auto& entry = (*profile.sns)[index];
    return entry && entry->account ? *entry->account : "";
}

} // namespace

void ObjectBaseParameterHelper::EditText(TextObject* obj) {
    if (!obj) return;
    Engine::Handle<TextObject> target(obj);
    OpenMultiLine(obj->text(), [target](const std::string& text) {
        TextObject* object = target.get();
        if (!object) return;
        object->text(text);
        object->SetRectSizeReferenceByFontSize(0);
    });
}

void ObjectBaseParameterHelper::OpenInputTextPopupByCreateName(NameCardObject* nameCard,
                                                               std::function<void(ObjectBase*)> onSuccess) {
    if (!nameCard) return;
    Engine::Handle<NameCardObject> card(nameCard);
    OpenMultiLine("", [card, onSuccess = std::move(onSuccess)](const std::string& text) {
        NameCardObject* target = card.get();
        if (!target || text.empty()) return;
        TextObject* made = target->AddText(text);
        if (made && onSuccess) onSuccess(made);
    });
}

void ObjectBaseParameterHelper::OpenInputTextPopup(NameCardObject* nameCard, const std::string& defaultStr) {
    if (!nameCard) return;
    Engine::Handle<NameCardObject> card(nameCard);
    TextInputPopup::Open(
        defaultStr,
        [card](const std::string& text) {
            if (NameCardObject* target = card.get(); target && !text.empty()) target->AddText(text);
        },
        OneLineByteLimit, TextDefines::CreateNameCard::textInfoPopupTitle(), InputField::LineType::SingleLine, 1,
        InputField::ContentType::Standard);
}

void ObjectBaseParameterHelper::WriteProducerName(NameCardObject* nameCard, const ProfileInfoData& profile) {
    OpenInputTextPopup(nameCard, profile.ProducerName().value_or(""));
}

void ObjectBaseParameterHelper::WriteOfficeName(NameCardObject* nameCard, const ProfileInfoData& profile) {
    OpenInputTextPopup(nameCard, profile.OfficeName().value_or(""));
}

void ObjectBaseParameterHelper::WriteIdolDescription(NameCardObject* nameCard, const ProfileInfoData& profile,
                                                     int num) {
    const std::vector<std::string> names = profile.IdolNames();
    const bool valid = num >= 0 && static_cast<std::size_t>(num) < names.size();
    OpenInputTextPopup(nameCard, valid ? names[static_cast<std::size_t>(num)] : "");
}

void ObjectBaseParameterHelper::WriteTwitterAccount(NameCardObject* nameCard, const ProfileInfoData& profile) {
    OpenInputTextPopup(nameCard, AccountAt(profile, 0));
}

void ObjectBaseParameterHelper::WriteCorvID(NameCardObject* nameCard, const ProfileInfoData& profile, int num) {
    const std::size_t count = profile.sns ? profile.sns->size() : 0;
    const bool valid = count >= 2 && num >= 0 && static_cast<std::size_t>(num) < count;
    OpenInputTextPopup(nameCard, valid ? AccountAt(profile, static_cast<std::size_t>(num)) : "");
}

void ObjectBaseParameterHelper::LockUnLock(ObjectBase* obj) {
    if (obj) obj->isLockedObject(!obj->isLockedObject());
}
