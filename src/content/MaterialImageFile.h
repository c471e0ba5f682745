#pragma once
// Reading a stored material image: the file as delivered is deciphered and decoded into a
// texture. A file that no longer deciphers or decodes is deleted so that it is fetched again.

#include <memory>
#include <string>

#include "engine/scene/Texture.h"

namespace Quor {

class MaterialImageFile {
public:
    // null when the file is missing or damaged (a damaged file is removed).
    static std::shared_ptr<Engine::Texture2D> Decode(const std::string& fileName, const std::string& binFolder);
};

} // namespace Quor
