/*
 * Draws a text as a square QR code of IconSize into the icon's image, or does nothing without one.
 */
#include "exchange/QRIcon.h"

#include "core/QrCodeHelper.h"

#include <optional>

void QRIcon::SetupQRIcon(std::string_view qrText) {
    if (Engine::Image* image = _iconImage.get())
        image->sprite(Quor::Core::QrCodeHelper::CreateSprite(qrText, std::nullopt, false, IconSize, IconSize));
}

void QRIcon::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_iconImage);
}
