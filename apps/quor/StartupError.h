#pragma once
// A start that cannot go on: unusable folders, broken settings, no server. The message is
// what the user reads after "quor: ", and names the file or folder at fault.

#include <stdexcept>

namespace Quor::Program {

class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Quor::Program
