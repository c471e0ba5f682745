#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Quor::Core {

struct UriExtensions {
    UriExtensions() = delete;

    // Joins each path to the URI with exactly one "/" between them: trailing slashes of the text
    // so far and leading slashes of the path are dropped; a path's own trailing slash stays.
    static std::string Append(std::string_view uri, std::initializer_list<std::string_view> paths);
};

} // namespace Quor::Core
