#pragma once
// QRIcon: one QR code shown in an image of a screen, white on transparent, so that the page's
// colour shows between the modules.

#include "core/BaseScript.h"
#include "engine/scene/Graphic.h"

#include <string_view>

class QRIcon : public BaseScript {
public:
    static constexpr int IconSize = 256;

    // Raises Quor::Core::QrEncodeError for a text that does not fit a version-3-H code.
    void SetupQRIcon(std::string_view qrText);

    // Template settings.
    Engine::Handle<Engine::Image> _iconImage;

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
