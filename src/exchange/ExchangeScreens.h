#pragma once
// The screens of the card exchange subsystem.

namespace Quor::Exchange {

// The exchange page and the list of pending online-exchange requests.
void RegisterScreens();

} // namespace Quor::Exchange
