#pragma once
// The screens of the master-data and content subsystem.

namespace Quor::Content {

// The download progress popups (by progress and by item count).
void RegisterScreens();

} // namespace Quor::Content
