/*
 * Reads and writes JPEG through TurboJPEG, and picks the decoder for bytes of either supported
 * format. Each call opens its own TurboJPEG handle, and failures reported by the library are
 * thrown as decode or encode errors with its message.
 */
#include "engine/render/JpegCodec.h"

// jpeglib.h, pulled in by some TurboJPEG builds, needs these first.
#include <cstddef>
#include <cstdio>

#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Engine::Render {

namespace {

// Frees the handle on every way out, including the throws.
struct HandleCloser {
    void operator()(void* h) const { tjDestroy(h); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

std::string ErrorOf(void* h) { return tjGetErrorStr2(h); }

} // namespace

// Tests for the start-of-image marker and the first byte of the marker after it; shorter input is
// simply not a JPEG.
bool JpegCodec::IsJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

Image JpegCodec::Decode(std::span<const std::uint8_t> bytes) {
    if (!IsJpeg(bytes)) throw ImageDecodeError("not a JPEG file (" + std::to_string(bytes.size()) + " bytes)");
    Handle h(tjInitDecompress());
    if (!h) throw ImageDecodeError("tjInitDecompress failed");
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(h.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height, &subsamp,
                            &colorspace) != 0)
        throw ImageDecodeError("JPEG header: " + ErrorOf(h.get()));
    Image out;
    try {
        // The header's size is checked before any pixels are decoded; a refused size is rethrown
        // as a decode error, so callers have one type to catch.
        out = Image(width, height);
    } catch (const ImageError& e) {
        throw ImageDecodeError(std::string("JPEG size: ") + e.what());
    }
    // A non-zero result can be a mere warning, for instance about data that ends early. Only a
    // fatal error throws; otherwise the pixels decoded so far are returned.
    if (tjDecompress2(h.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), out.data(), width,
                      static_cast<int>(out.stride()), height, TJPF_RGBA, TJFLAG_ACCURATEDCT) != 0 &&
        tjGetErrorCode(h.get()) == TJERR_FATAL)
        throw ImageDecodeError("JPEG data: " + ErrorOf(h.get()));
    return out;
}

std::vector<std::uint8_t> JpegCodec::Encode(const Image& image, int quality) {
    if (image.empty()) throw ImageEncodeError("cannot encode an empty image as JPEG");
    Handle h(tjInitCompress());
    if (!h) throw ImageEncodeError("tjInitCompress failed");
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // JPEG has no alpha, so that channel is dropped. Quality is clamped: 0 becomes 1 and 250
    // becomes 100.
    if (tjCompress2(h.get(), image.data(), image.width(), static_cast<int>(image.stride()), image.height(), TJPF_RGBA,
                    &buffer, &size, TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_ACCURATEDCT) != 0) {
        tjFree(buffer);
        throw ImageEncodeError("JPEG encode: " + ErrorOf(h.get()));
    }
    // TurboJPEG allocated the buffer, so the bytes are copied out and it goes back through tjFree,
    // not delete or free.
    std::vector<std::uint8_t> out(buffer, buffer + size);
    tjFree(buffer);
    return out;
}

// Goes by the leading bytes alone, so a wrong file extension does no harm.
Image DecodeImage(std::span<const std::uint8_t> bytes) {
    if (PngCodec::IsPng(bytes)) return PngCodec::Decode(bytes);
    if (JpegCodec::IsJpeg(bytes)) return JpegCodec::Decode(bytes);
    throw ImageDecodeError("neither PNG nor JPEG (" + std::to_string(bytes.size()) + " bytes)");
}

} // namespace Engine::Render
