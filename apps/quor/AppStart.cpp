/*
 * Starts the app by handing over to AppAssembly::Start.
 */
#include "apps/quor/AppStart.h"

#include "root/AppAssembly.h"

namespace Quor::Program {

void StartApp() { AppAssembly::Start(); }

} // namespace Quor::Program
