#include "apps/quor/PictureScreens.h"

#include "editor/tools/CameraCaptureScene.h"
#include "editor/tools/EditImageScene.h"
#include "engine/io/Files.h"
#include "engine/render/JpegCodec.h"
#include "engine/render/TextureConversion.h"
#include "ui/QuorSceneManager.h"

#include <cstdio>

namespace Quor::Program {

namespace {
void WritePng(const std::filesystem::path& out, const Engine::Texture2D& texture) {
    std::error_code ec;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    const auto result = Engine::Io::AtomicWriteFile(out, Engine::Render::EncodePng(texture));
    if (result)
        std::printf("wrote %s (%d x %d)\n", out.string().c_str(), texture.width(), texture.height());
    else
        std::fprintf(stderr, "cannot write %s: %s\n", out.string().c_str(), result.error.c_str());
    std::fflush(stdout);
}
} // namespace

std::string OpenCamera(const std::filesystem::path& out) {
    auto param = std::make_shared<CameraCaptureScene::SceneParam>();
    param->needCropTexture = true;
    param->onResponseCameraTexture = [out](std::shared_ptr<Engine::Texture2D> photo, Engine::Color) {
        if (photo) WritePng(out, *photo);
    };
    Core::Scene::QuorSceneManager::Instance().ChangeScene<CameraCaptureScene>(param);
    return "";
}

std::string OpenImageEdit(const std::filesystem::path& in, const std::filesystem::path& out) {
    const auto bytes = Engine::Io::ReadFileBytes(in);
    if (!bytes) return "cannot read " + in.string();
    std::shared_ptr<Engine::Texture2D> picture;
    try {
        picture = Engine::Render::ToTexture(Engine::Render::DecodeImage(*bytes));
    } catch (const std::exception& e) {
        return in.string() + " is no picture: " + e.what();
    }
    auto param = std::make_shared<EditImageScene::SceneParam>();
    param->requestEditTexture = std::move(picture);
    param->onResponseEditTexture = [out](std::shared_ptr<Engine::Texture2D> edited) {
        if (edited) WritePng(out, *edited);
    };
    Core::Scene::QuorSceneManager::Instance().ChangeScene<EditImageScene>(param);
    return "";
}

} // namespace Quor::Program
