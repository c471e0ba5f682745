// Releases the font caches after the last test so LeakSanitizer sees a clean exit.

#include "engine/text/FontSystem.h"

#include <gtest/gtest.h>

namespace {

class FontCleanup : public ::testing::Environment {
public:
    void TearDown() override { Engine::FontSystem::Shutdown(); }
};

const auto* const g_cleanup = ::testing::AddGlobalTestEnvironment(new FontCleanup);

} // namespace
