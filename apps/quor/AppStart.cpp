#include "apps/quor/AppStart.h"

#include "app/AppAssembly.h"

namespace Quor::Program {

void StartApp() { AppAssembly::Start(); }

} // namespace Quor::Program
