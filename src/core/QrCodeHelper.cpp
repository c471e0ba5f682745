/*
 * Draws QR codes as pixels, textures and sprites, and reads them back from camera frames or
 * textures. Drawing runs in one chain: the text becomes a module matrix, Write scales it into a
 * black and white image, and CreateTexture recolours that for CreateSprite. Reading takes the
 * pixels on the calling thread, decodes them on the thread pool and hands the answer back through
 * the main-thread queue to a waiting routine. Pixel rows are stored bottom row first on both
 * sides, while the module matrix and the luminance image start at the top.
 */
#include "core/QrCodeHelper.h"

// Has to stand before the ZXing include: it makes Result::text() return UTF-8 in a std::string
// instead of a wide string.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <qrencode.h>

#include <algorithm>
#include <memory>

#include "core/AsyncOperationRunner.h"
#include "engine/device/ICameraService.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace Quor::Core {

namespace {

// The code is allocated by libqrencode, so it has to go back through QRcode_free and not through
// delete.
struct QrCodeDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

// The module matrix, row 0 at the top; true for a dark module.
std::vector<bool> EncodeModules(std::string_view content) {
    if (content.empty()) throw QrEncodeError("a QR code needs a text");
    // The encoder takes a C string and would stop at the first NUL, silently encoding only the
    // text before it.
    if (content.find('\0') != std::string_view::npos) throw QrEncodeError("a QR text cannot hold a NUL character");
    const std::string text(content);
    // The 8-bit hint still lets the encoder pick numeric and alphanumeric segments where they fit.
    std::unique_ptr<QRcode, QrCodeDeleter> code(
        QRcode_encodeString(text.c_str(), QrCodeHelper::Version, QR_ECLEVEL_H, QR_MODE_8, 1));
    if (!code) throw QrEncodeError("the QR encoder refused a text of " + std::to_string(text.size()) + " bytes");
    // The version asked for is only a minimum: a longer text silently gets a larger code.
    if (code->version != QrCodeHelper::Version || code->width != QrCodeHelper::ModuleCount)
        throw QrEncodeError("a text of " + std::to_string(text.size()) + " bytes does not fit a version 3-H QR code");
    std::vector<bool> modules(static_cast<std::size_t>(code->width) * code->width);
    // Only the lowest bit of each byte tells dark from light; the higher bits describe the
    // module's role in the symbol.
    for (std::size_t i = 0; i < modules.size(); ++i) modules[i] = (code->data[i] & 1) != 0;
    return modules;
}

// Shared between the waiting routine and the answer posted to the main thread. The pool job holds
// it weakly, so it does not keep a finished read alive.
struct PendingRead {
    bool done = false;
    std::optional<std::string> text;
};

// Ends with the decoded text, or with nothing once the token is cancelled, whatever the decode
// does after that: its late answer finds no PendingRead and is dropped.
Engine::Routine CoAwaitRead(std::shared_ptr<PendingRead> pending, CancellationToken token) {
    Engine::WaitUntil wait{[pending, token] { return pending->done || token.isCancellationRequested(); }};
    co_yield std::move(wait);
    // Cancellation is tested before the result, so it wins even when both have happened by the
    // time the wait ends.
    if (token.isCancellationRequested()) co_return;
    if (pending->text) co_yield std::optional<std::string>(std::move(pending->text));
}

// The decode of a copied frame on the thread pool, answered through the main-thread queue.
std::shared_ptr<AsyncOperation<std::optional<std::string>>> DecodeOnPool(
    std::shared_ptr<const std::vector<std::uint8_t>> pixels, int width, int height, CancellationToken token) {
    auto pending = std::make_shared<PendingRead>();
    std::weak_ptr<PendingRead> waiting = pending;
    Engine::ThreadPool::Shared().Post([pixels = std::move(pixels), width, height, token, waiting] {
        // Skips the costly decode when the read was cancelled while the job was still queued; the
        // later checks drop an answer that comes too late.
        if (token.isCancellationRequested()) return;
        auto text = QrCodeHelper::Decode(*pixels, width, height);
        if (token.isCancellationRequested()) return;
        Engine::MainThread::Post(waiting, [waiting, token, text = std::move(text)]() mutable {
            const auto read = waiting.lock();
            if (!read || token.isCancellationRequested()) return;
            read->text = std::move(text);
            read->done = true;
        });
    });
    return AsyncOperationRunner::Run<std::optional<std::string>>(CoAwaitRead(pending, std::move(token)));
}

// zxing-cpp 1.4 finds dark-on-light codes only.
std::optional<std::string> ReadLuminance(const ZXing::ImageView& view) {
    const ZXing::Result result =
        ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    if (!result.isValid()) return std::nullopt;
    return result.text();
}

} // namespace

std::vector<Engine::Color32> QrCodeHelper::Write(std::string_view content, int width, int height) {
    const std::vector<bool> modules = EncodeModules(content);
    // Whole pixels per module, so that modules stay equally large. For 256 x 256 with 29 modules
    // and a quiet zone of 4 on each side, 256 / 37 gives 6; the code is 174 pixels wide and starts
    // at (256 - 174) / 2 = 41, well beyond the 24 pixels of quiet zone. A zero or negative size
    // gives a scale below 1 and throws before the image is allocated.
    const int scale = std::min(width, height) / (ModuleCount + 2 * QuietZoneModules);
    if (scale < 1)
        throw QrEncodeError("a QR code with its quiet zone needs at least 37 x 37 pixels, not " +
                            std::to_string(width) + " x " + std::to_string(height));
    const int size = scale * ModuleCount;
    const int left = (width - size) / 2;
    const int top = (height - size) / 2;
    constexpr Engine::Color32 black{0, 0, 0, 255};
    constexpr Engine::Color32 white{255, 255, 255, 255};
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(width) * height, white);
    for (int y = top; y < top + size; ++y) {
        const int row = (y - top) / scale;
        // y counts from the top but the image is stored bottom row first, so y = 0 lands in the
        // last row, height - 1.
        Engine::Color32* out = pixels.data() + static_cast<std::size_t>(height - 1 - y) * width;
        for (int x = left; x < left + size; ++x)
            if (modules[static_cast<std::size_t>(row) * ModuleCount + (x - left) / scale]) out[x] = black;
    }
    return pixels;
}

std::shared_ptr<Engine::Texture2D> QrCodeHelper::CreateTexture(std::string_view content,
                                                               std::optional<Engine::Color> color, bool useBg,
                                                               int width, int height) {
    std::vector<Engine::Color32> pixels = Write(content, width, height);
    const Engine::Color32 foreground = color.value_or(Engine::Color::white()).ToColor32();
    for (Engine::Color32& pixel : pixels) {
        // Write produces opaque white and opaque black only, so an exact match separates
        // background from modules. A hidden background keeps its white colour and loses only its
        // alpha.
        if (pixel.r == 255 && pixel.g == 255 && pixel.b == 255 && pixel.a == 255) {
            if (!useBg) pixel.a = 0;
        } else {
            pixel = foreground;
        }
    }
    auto texture = std::make_shared<Engine::Texture2D>(width, height);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

std::shared_ptr<Engine::Sprite> QrCodeHelper::CreateSprite(std::string_view content, std::optional<Engine::Color> color,
                                                           bool useBg, int width, int height) {
    auto texture = CreateTexture(content, color, useBg, width, height);
    // The rect spans the whole texture, so the margin around the code belongs to the sprite too.
    Engine::Rect rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    return std::make_shared<Engine::Sprite>(std::move(texture), rect, Engine::Vector2{0.0f, 0.0f}, 100.0f);
}

std::optional<std::string> QrCodeHelper::Decode(std::span<const std::uint8_t> rgba, int width, int height) {
    // The casts make the products size_t, so a large frame does not overflow int. Bytes beyond the
    // needed count are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return std::nullopt;
    try {
        // Luminance, top row first, composited over white.
        std::vector<std::uint8_t> luminance(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* in = rgba.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
            std::uint8_t* out = luminance.data() + static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x, in += 4) {
                const unsigned lum = ZXing::RGBToLum(in[0], in[1], in[2]);
                // Blends by alpha: a fully transparent pixel becomes 255, and black at alpha 128
                // becomes 255 * 127 / 255 = 127. The sum is at most 255 * 255, so the result fits
                // a byte.
                out[x] = static_cast<std::uint8_t>((lum * in[3] + 255u * (255u - in[3])) / 255u);
            }
        }
        const ZXing::ImageView view(luminance.data(), width, height, ZXing::ImageFormat::Lum);
        if (auto text = ReadLuminance(view)) return text;
        // A light-on-dark code becomes dark-on-light for the second attempt. The view only points
        // at this buffer, so it sees the inverted values without being rebuilt.
        for (std::uint8_t& value : luminance) value = static_cast<std::uint8_t>(255 - value);
        return ReadLuminance(view);
    } catch (const std::exception&) {
        // A failure inside the decoder counts as no code found, so it does not escape into the
        // pool job.
        return std::nullopt;
    }
}

std::shared_ptr<AsyncOperation<std::optional<std::string>>> QrCodeHelper::ReadQrAsync(
    const std::shared_ptr<Engine::Device::CameraTexture>& cameraTexture,
    const CancellationTokenSource& cancellationSource) {
    using Operation = AsyncOperation<std::optional<std::string>>;
    Engine::Device::CameraFrame frame;
    try {
        if (!cameraTexture) throw std::invalid_argument("no camera texture to read a QR code from");
        frame = cameraTexture->ReadPixels();
    } catch (...) {
        // A missing camera texture or a failed ReadPixels reaches the caller as a faulted
        // operation, not as an exception from this call.
        return Operation::Fault(std::current_exception());
    }
    const int width = frame.width;
    const int height = frame.height;
    return DecodeOnPool(std::make_shared<const std::vector<std::uint8_t>>(std::move(frame.rgba)), width, height,
                        cancellationSource.token());
}

std::shared_ptr<AsyncOperation<std::optional<std::string>>> QrCodeHelper::ReadQrAsync(
    const std::shared_ptr<Engine::Texture2D>& texture) {
    using Operation = AsyncOperation<std::optional<std::string>>;
    // Decode reads four bytes per pixel, so a texture of another format is refused before its
    // bytes are used.
    if (!texture || texture->format() != Engine::TextureFormat::RGBA32)
        return Operation::Fault(
            std::make_exception_ptr(std::invalid_argument("no 8-bit texture to read a QR code from")));
    // The job gets a vector of its own, so later changes to the texture do not reach the decode.
    return DecodeOnPool(std::make_shared<const std::vector<std::uint8_t>>(texture->bytes()), texture->width(),
                        texture->height(), CancellationToken::None());
}

} // namespace Quor::Core
