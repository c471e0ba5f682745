/*
 * Turns a local image file into a texture, refusing early: first by file size, then by the size
 * its header states, and only then decoding. Get runs Load on the thread pool and posts the result
 * back, so a request's fields are written only in main-thread tasks. Those tasks hold the request
 * weakly, so the caller must keep the returned pointer until isDone turns true. Acceptable applies
 * the same limits without decoding.
 */
#include "engine/device/LocalTextureRequest.h"

#include "engine/render/JpegCodec.h"
#include "engine/render/TextureConversion.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace Engine::Device {

namespace {

constexpr std::string_view FileScheme = "file://";

std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& file, std::string* reason) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        if (reason) *reason = "cannot read " + file.string();
        return std::nullopt;
    }
    if (size > LocalTextureRequest::MaxFileBytes) {
        if (reason) *reason = file.string() + " is larger than 64 MiB";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has failbit set and eofbit clear, which is the case that
    // ends here.
    if (!in && !in.eof()) {
        if (reason) *reason = "cannot read " + file.string();
        return std::nullopt;
    }
    return bytes;
}

// Both limits are needed: 8192 x 8192 is exactly MaxPixels and passes, while 16384 x 16384 keeps
// within MaxSide but has four times the pixels allowed. The width is widened to 64 bits before the
// multiplication.
bool SizeAllowed(const LocalTextureRequest::Size& size) {
    return size.width > 0 && size.height > 0 && size.width <= LocalTextureRequest::MaxSide &&
           size.height <= LocalTextureRequest::MaxSide &&
           static_cast<std::int64_t>(size.width) * size.height <= LocalTextureRequest::MaxPixels;
}

std::optional<LocalTextureRequest::Size> CheckedSize(std::span<const std::uint8_t> bytes,
                                                     const std::filesystem::path& file, std::string* reason) {
    const auto size = LocalTextureRequest::ReadSize(bytes);
    if (!size) {
        if (reason) *reason = file.string() + " is no PNG or JPEG image";
        return std::nullopt;
    }
    if (!SizeAllowed(*size)) {
        if (reason) *reason = file.string() + " is too large an image";
        return std::nullopt;
    }
    return size;
}

} // namespace

std::optional<LocalTextureRequest::Size> LocalTextureRequest::ReadSize(std::span<const std::uint8_t> b) {
    auto be16 = [&](std::size_t at) { return (b[at] << 8) | b[at + 1]; };
    auto be32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>((b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]);
    };
    if (Render::PngCodec::IsPng(b)) {
        // After the 8-byte signature come the first chunk's length and type, 4 bytes each, so the
        // width starts at 16 and the height ends at 24.
        if (b.size() < 24) return std::nullopt;
        const std::uint32_t w = be32(16), h = be32(20);
        // A side that does not fit an int is reported as the largest int, so SizeAllowed refuses
        // it instead of seeing a negative number.
        if (w > 0x7fffffff || h > 0x7fffffff) return Size{0x7fffffff, 0x7fffffff};
        return Size{static_cast<int>(w), static_cast<int>(h)};
    }
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        const int marker = b[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // These markers stand alone: no length field follows, so only their two bytes are skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(be16(at + 2));
        // C0 to CF start a frame, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditioning).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker (2 bytes), length (2) and precision (1) come first, so the height is at +5,
            // the width at +7 and the last byte needed at +8.
            if (at + 9 > b.size()) return std::nullopt;
            return Size{be16(at + 7), be16(at + 5)};
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
        // followed by the next one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

bool LocalTextureRequest::Acceptable(const std::filesystem::path& file, std::string* reason) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > MaxFileBytes) {
        if (reason) *reason = error ? "cannot read " + file.string() : file.string() + " is larger than 64 MiB";
        return false;
    }
    // The size is looked for in the first 256 KiB only, so a large file is not read whole just to
    // be judged.
    std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uintmax_t>(size, 256 * 1024)));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return CheckedSize(head, file, reason).has_value();
}

std::shared_ptr<Texture2D> LocalTextureRequest::Load(const std::filesystem::path& file, std::string* reason) {
    const auto bytes = ReadAll(file, reason);
    if (!bytes || !CheckedSize(*bytes, file, reason)) return nullptr;
    // A good header says nothing of the data behind it, so what the decoder raises becomes null
    // with a reason.
    try {
        return Render::ToTexture(Render::DecodeImage(*bytes));
    } catch (const std::exception& e) {
        if (reason) *reason = file.string() + ": " + e.what();
        return nullptr;
    }
}

std::shared_ptr<LocalTextureRequest> LocalTextureRequest::Get(const std::string& url) {
    auto request = std::make_shared<LocalTextureRequest>();
    std::weak_ptr<LocalTextureRequest> weak = request;
    if (url.rfind(FileScheme, 0) != 0) {
        MainThread::Post(weak, [weak, url] {
            if (auto r = weak.lock()) {
                r->_error = "not a local file: " + url;
                r->_done = true;
            }
        });
        return request;
    }
    const std::filesystem::path file = url.substr(FileScheme.size());
    ThreadPool::Shared().Post([weak, file] {
        // Nobody holds the request any more, so the file need not be read or decoded.
        if (weak.expired()) return;
        std::string reason;
        auto texture = Load(file, &reason);
        MainThread::Post(weak, [weak, texture = std::move(texture), reason] {
            if (auto r = weak.lock()) {
                r->_texture = texture;
                r->_error = texture ? "" : reason;
                r->_done = true;
            }
        });
    });
    return request;
}

} // namespace Engine::Device
