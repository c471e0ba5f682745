#pragma once
// CopyButton copies a label's text to the clipboard and confirms it; LockIcon shows a lock or
// an unlock image.

#include "ui/CommonButton.h"

namespace Engine {
class TextLabel;
}

class CopyButton : public CommonButton {
public:
    void OnClickCopyButton();
    Engine::Handle<Engine::TextLabel> copyDistination;
    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;
};

class LockIcon : public BaseScript {
public:
    // A 48-pixel padlock child "LockIcon" at parent's right edge, tinted for its button's face;
    // the open padlock only when withUnlockImage.
    static LockIcon& BuildTemplate(Engine::Node& parent, Engine::Color tint, bool withUnlockImage);
    void LockUnlock(bool isLock);
    Engine::Handle<Engine::Node> _unlockImage;
    Engine::Handle<Engine::Node> _lockImage;
    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
