#pragma once
// The app's first scene, as every run starts it (window, headless, tests, benchmarks): the
// root manager, then the home page. Needs a current runtime and scene (a Harness).

namespace Quor::Program {

void StartApp();

} // namespace Quor::Program
