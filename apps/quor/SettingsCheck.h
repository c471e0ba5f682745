#pragma once
// The built-in settings the app reads (assets/settings.json, or QUOR_<KEY> variables), checked
// once at start so that a broken file gives one clear message instead of a failure deep inside
// a later screen.

#include <string>
#include <vector>

namespace Quor::Program {

// Every key the app reads.
const std::vector<std::string>& RequiredSettings();
// Raises StartupError naming the file and the missing keys (never a value: they are secrets).
void CheckSettings();

} // namespace Quor::Program
