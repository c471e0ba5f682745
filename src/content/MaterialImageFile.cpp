/*
 * Turns a stored, encrypted image file into a texture with clamped edges; a missing file and an
 * undecodable one both give null.
 */
#include "content/MaterialImageFile.h"

#include "core/DataHandler.h"
#include "core/Decryptor.h"
#include "engine/render/JpegCodec.h"
#include "engine/render/TextureConversion.h"

namespace Quor {

using Core::tools::DataHandler;

std::shared_ptr<Engine::Texture2D> MaterialImageFile::Decode(const std::string& fileName,
                                                             const std::string& binFolder) {
    auto bytes = DataHandler::loadBin(fileName, binFolder);
    if (!bytes) return nullptr;
    try {
        auto image = Engine::Render::DecodeImage(Decryptor::Decrypt(*bytes));
        auto texture = Engine::Render::ToTexture(image);
        texture->wrapMode(Engine::TextureWrapMode::Clamp);
        return texture;
    } catch (const std::exception&) {
        // Without the removal, each later read would fail on the same bytes instead of finding the
        // file missing.
        DataHandler::DeleteData(fileName, binFolder, false);
        return nullptr;
    }
}

} // namespace Quor
