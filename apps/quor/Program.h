#pragma once
// `quor`: checks the settings and the data folders, starts (or finds) the server, starts the
// app and runs it in a window or headless, with a script, for some frames or until the window
// closes; then quits the way the app quits (the server sees the logout) and stops the
// embedded server. Exit status 0, 1 when something failed (one line saying what), 2 for a bad
// command line.

namespace Quor::Program {

int Main(int argc, const char* const* argv);

} // namespace Quor::Program
