/*
 * Provides a button that copies a linked label's text and then opens a confirmation popup, and a
 * padlock icon that other controls can build in code. The button attaches its own click action on
 * creation, while the icon changes only when LockUnlock is called.
 */
#include "ui/CopyButton.h"

#include "core/ClipboardHelper.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/MessagePopup.h"
#include "ui/TemplateIcons.h"

using Quor::TemplateIcons;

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

LockIcon& LockIcon::BuildTemplate(Engine::Node& parent, Engine::Color tint, bool withUnlockImage) {
    constexpr float Size = 48;
    Engine::UiBuilder holder = Engine::UiBuilder(parent).Child("LockIcon");
    // Anchored to the middle of the parent's right edge and moved 40 inwards: in a parent 300 wide
    // the icon's pivot lies 260 from the left, whatever the height.
    holder.Anchors({1, 0.5f}, {1, 0.5f}).Pos(-40, 0).Size(Size, Size);
    auto& icon = holder.Add<LockIcon>();
    Engine::Image& locked = TemplateIcons::Icon(holder.node(), "Locked", "icon_locked", Size);
    locked.color(tint);
    icon._lockImage = &locked.node();
    if (withUnlockImage) {
        Engine::Image& unlocked = TemplateIcons::Icon(holder.node(), "Unlocked", "icon_unlocked", Size);
        unlocked.color(tint);
        // Left empty when no open padlock is wanted; LockUnlock(false) then just hides the closed
        // one.
        icon._unlockImage = &unlocked.node();
    }
    return icon;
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
