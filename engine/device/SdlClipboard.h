#pragma once
// The desktop clipboard through SDL (needs SDL's video subsystem, which the desktop window
// holds open while it lives).

#include "engine/device/Clipboard.h"

namespace Engine::Device {

class SdlClipboard final : public Clipboard {
public:
    void SetText(const std::string& utf8) override;
    std::string GetText() override;
};

} // namespace Engine::Device
