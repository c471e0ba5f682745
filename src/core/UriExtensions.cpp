#include "core/UriExtensions.h"

namespace Quor::Core {

std::string UriExtensions::Append(std::string_view uri, std::initializer_list<std::string_view> paths) {
    std::string text(uri);
    for (std::string_view path : paths) {
        while (!text.empty() && text.back() == '/') text.pop_back();
        while (!path.empty() && path.front() == '/') path.remove_prefix(1);
        text += '/';
        text += path;
    }
    return text;
}

} // namespace Quor::Core
