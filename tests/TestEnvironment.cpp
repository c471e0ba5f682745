// Linked into every test program: sanitizer defaults and a quiet, headless environment, set
// inside the binary so they hold however the test is started.
#include <cstdlib>

extern "C" {
// Hooks the sanitizer runtimes look up when they start.
const char* __lsan_default_suppressions();
const char* __ubsan_default_options();

const char* __lsan_default_suppressions() {
    // Caches that fontconfig, pango, glib and cairo keep for the life of the process
    // (the same list as tests/lsan.supp, which serves programs run outside GoogleTest).
    return "leak:libfontconfig\n"
           "leak:libpango\n"
           "leak:libglib\n"
           "leak:libgobject\n"
           "leak:libharfbuzz\n"
           "leak:libcairo\n";
}
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}

namespace {
struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef QUOR_SOURCE_DIR
        setenv("QUOR_SOURCE_DIR", QUOR_SOURCE_DIR, 0);
#endif
    }
} headlessEnvironment;
} // namespace
