#pragma once
// QRReaderScene: the card-id QR reader page, opened without parameter. For now a placeholder that shows its name and
// parameter.

#include "ui/PlaceholderScene.h"

#include <string>
#include <string_view>

class QRReaderScene : public PlaceholderPage {
public:
    static constexpr std::string_view ClassName = "QRReaderScene";
    static void BuildTemplate(Engine::Node& root) { Build<QRReaderScene>(root); }
};
