#pragma once

#include <vector>

namespace Quor::Core {

struct ArrayExtensions {
    ArrayExtensions() = delete;

    // The elements without the one at `removeIndex`; an index outside the array leaves it as it is.
    template <class T>
    static std::vector<T> RemoveAt(const std::vector<T>& self, int removeIndex) {
        if (removeIndex < 0 || static_cast<std::size_t>(removeIndex) >= self.size()) return self;
        std::vector<T> out;
        out.reserve(self.size() - 1);
        for (std::size_t i = 0; i < self.size(); ++i)
            if (i != static_cast<std::size_t>(removeIndex)) out.push_back(self[i]);
        return out;
    }
};

} // namespace Quor::Core
