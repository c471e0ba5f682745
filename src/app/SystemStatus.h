#pragma once
// The root manager's start-up status, which screens read to know whether the start-up is done.

namespace Quor {

enum class SystemStatus { NotInitialized = 0, Initializing = 1, Initialized = 2 };

} // namespace Quor
