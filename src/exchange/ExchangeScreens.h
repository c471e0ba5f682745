#pragma once
// The screens of the card exchange subsystem.

namespace Quor::Exchange {

// The exchange page, the online-exchange pages and popups, and the QR reader.
void RegisterScreens();

} // namespace Quor::Exchange
