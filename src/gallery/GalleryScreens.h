#pragma once
// The screens of the design gallery, publishing and export subsystem.

namespace Quor::Gallery {

// The design gallery and the print-data export page.
void RegisterScreens();

} // namespace Quor::Gallery
