#pragma once
// The screens of the start-up, account, tutorial and home subsystem.

namespace Quor::App {

// The launch, splash, title and home pages, the start-up's consent and login screens, the ban
// and maintenance notices, the web views, the settings and the tutorial tips.
void RegisterScreens();

} // namespace Quor::App
