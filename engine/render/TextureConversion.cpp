#include "engine/render/TextureConversion.h"

#include "engine/scene/Texture.h"

#include <cmath>
#include <vector>

namespace Engine::Render {

std::shared_ptr<Texture2D> ToTexture(const Image& image) {
    auto texture = std::make_shared<Texture2D>(image.width(), image.height());
    std::vector<Color32> pixels(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = image.data() + (image.height() - 1 - y) * image.stride();
        for (int x = 0; x < image.width(); ++x)
            pixels[static_cast<std::size_t>(y) * image.width() + x] = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2],
                                                                       row[x * 4 + 3]};
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

Image ToImage(const Texture2D& texture, bool grey) {
    Image out(texture.width(), texture.height());
    const std::vector<Color32> pixels = texture.GetPixels32();
    for (int y = 0; y < texture.height(); ++y) {
        std::uint8_t* row = out.data() + (texture.height() - 1 - y) * out.stride();
        for (int x = 0; x < texture.width(); ++x) {
            Color32 p = pixels[static_cast<std::size_t>(y) * texture.width() + x];
            if (grey) {
                const auto l = static_cast<std::uint8_t>(std::lround(0.299 * p.r + 0.587 * p.g + 0.114 * p.b));
                p.r = p.g = p.b = l;
            }
            row[x * 4] = p.r;
            row[x * 4 + 1] = p.g;
            row[x * 4 + 2] = p.b;
            row[x * 4 + 3] = p.a;
        }
    }
    return out;
}

} // namespace Engine::Render
