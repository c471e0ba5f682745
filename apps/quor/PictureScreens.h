#pragma once
// The developer steps that open the picture pages no control of the app opens: the camera page
// and the image editor. What they hand back is written as PNG. Each answers the reason it could
// not open, or "".

#include <filesystem>
#include <string>

namespace Quor::Program {

// The camera page (photo trimmed in the crop window); the trimmed photo goes to `out`.
std::string OpenCamera(const std::filesystem::path& out);
// The image editor on the PNG `in`; the picture saved goes to `out`.
std::string OpenImageEdit(const std::filesystem::path& in, const std::filesystem::path& out);

} // namespace Quor::Program
