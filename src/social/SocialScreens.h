#pragma once
// The screens of the profile, Twitter and missions subsystem.

namespace Quor::Social {

// The Twitter settings, link confirmation and tweet popups, and the pages of the profile, the
// Twitter-linked cards and the missions.
void RegisterScreens();

} // namespace Quor::Social
