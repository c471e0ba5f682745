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
    void LockUnlock(bool isLock);
    Engine::Handle<Engine::Node> _unlockImage;
    Engine::Handle<Engine::Node> _lockImage;
    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
