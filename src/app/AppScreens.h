#pragma once
// The screens of the start-up, account, tutorial and home subsystem.

namespace Quor::App {

// The launch and home pages and the ban and maintenance notices.
void RegisterScreens();

} // namespace Quor::App
