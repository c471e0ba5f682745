/*
 * Forwards both calls to the current device clipboard, which is fetched anew each time.
 */
#include "core/ClipboardHelper.h"

#include "engine/device/Clipboard.h"

namespace Quor {

void ClipboardHelper::Copy(const std::string& text) { Engine::Device::Clipboard::Current()->SetText(text); }

std::string ClipboardHelper::Paste() { return Engine::Device::Clipboard::Current()->GetText(); }

} // namespace Quor
