#include "ui/CopyButton.h"

#include "core/ClipboardHelper.h"
#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "ui/MessagePopup.h"

void CopyButton::OnCreate() {
    CommonButton::OnCreate();
    SetOnClick([this] { OnClickCopyButton(); });
}

void CopyButton::OnClickCopyButton() {
    if (auto* label = copyDistination.get()) Quor::ClipboardHelper::Copy(label->text());
    MessagePopup::OpenOK(TextDefines::Common::copyPopTitle(), TextDefines::Common::copyPopMessage(), nullptr, false,
                         true);
}

void CopyButton::VisitReferences(Engine::ReferenceVisitor& v) {
    CommonButton::VisitReferences(v);
    v(copyDistination);
}

void LockIcon::LockUnlock(bool isLock) {
    if (auto* l = _lockImage.get()) l->SetActive(isLock);
    if (auto* u = _unlockImage.get()) u->SetActive(!isLock);
}

void LockIcon::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_unlockImage);
    v(_lockImage);
}
