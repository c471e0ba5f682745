#pragma once
// The screens of the profile, Twitter and missions subsystem.

namespace Quor::Social {

// The Twitter settings, link confirmation and tweet popups.
void RegisterScreens();

} // namespace Quor::Social
