#pragma once
// ScreenLinker: links the start-up subsystem's pages, tutorials and links to the screens and
// views of the later subsystems (ScreenLinks, the home page's card view, banner and Twitter
// account, the settings' notification facade). The composition root calls Link once.

namespace Quor {

class ScreenLinker {
public:
    ScreenLinker() = delete;
    static void Link();
};

} // namespace Quor
