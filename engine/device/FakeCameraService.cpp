/*
 * Draws still pictures into textures in place of a camera, and holds the installed camera service.
 * A service and its textures share one State: the settings, the picture a test set, the picture
 * read from the file, and a version number raised when the picture may have changed. Textures keep
 * the State alive, while it knows them through weak pointers. Play picks a size, draws, and
 * registers an Input phase handler that looks at the file again and redraws on a new version or
 * angle. The service's setters redraw playing textures directly.
 */
#include "engine/device/FakeCameraService.h"

#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace Engine::Device {

namespace {

std::mutex g_mutex;
// The caller must hold g_mutex, since the reference gives direct access to the shared pointer. The
// static is built on first use, so an app that installs nothing gets a fake with default settings.
std::shared_ptr<ICameraService>& Installed() {
    static std::shared_ptr<ICameraService> service = std::make_shared<FakeCameraService>();
    return service;
}

std::vector<CameraResolution> StandardResolutions() { return {{640, 480}, {1280, 720}, {1920, 1080}}; }

void Log(const std::string& line) { std::fprintf(stderr, "camera: %s\n", line.c_str()); }

// PNG stores integers most significant byte first: 00 00 05 00 gives 1280. The bytes are widened
// before shifting, so a high first byte cannot run into an int's sign bit.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The picture in the file, or the reason it cannot be shown. The size limits are checked before
// anything is allocated for the pixels.
Render::Image ReadPicture(const std::filesystem::path& file, std::uintmax_t size) {
    // The messages thrown here read as the end of a sentence, because RefreshFile puts the file's
    // path in front of them in the log.
    if (size > FakeCameraService::MaxImageFileBytes)
        throw std::runtime_error(std::to_string(size) + " bytes is more than the 16 MiB a camera image may have");
    const auto bytes = Io::ReadFileBytes(file);
    if (!bytes) throw std::runtime_error("cannot be read");
    // The size came from an earlier look at the file, which may have been extended since, so the
    // bytes really read are measured again.
    if (bytes->size() > FakeCameraService::MaxImageFileBytes)
        throw std::runtime_error("grew past the 16 MiB a camera image may have");
    if (!Render::PngCodec::IsPng(*bytes)) throw std::runtime_error("is not a PNG file");
    // An 8-byte signature is followed by the first chunk's 4-byte length and 4-byte type, which
    // puts the type at 12, the width at 16 and the height at 20. The 24 bytes asked for cover all
    // these reads.
    if (bytes->size() < 24 || std::memcmp(bytes->data() + 12, "IHDR", 4) != 0)
        throw std::runtime_error("is a PNG file without its header");
    const std::uint32_t width = BigEndian32(bytes->data() + 16);
    const std::uint32_t height = BigEndian32(bytes->data() + 20);
    if (width > FakeCameraService::MaxImageSide || height > FakeCameraService::MaxImageSide)
        throw std::runtime_error(std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels is larger than the 8192 x 8192 a camera image may have");
    try {
        return Render::PngCodec::Decode(*bytes);
    } catch (const Render::ImageDecodeError& e) {
        throw std::runtime_error(std::string("is not a readable PNG (") + e.what() + ")");
    }
}

// The upright picture as a sensor turned by `angle` delivers it: counter-clockwise by the angle,
// so that turning it clockwise by the angle stands it upright again.
Render::Image Turned(const Render::Image& picture, int angle) {
    // Turning by 270 counter-clockwise equals one clockwise quarter turn. The default case is 0,
    // as the videoRotationAngle setter refuses other values.
    switch (angle) {
    case 90: return picture.Rotated90(false);
    case 180: return picture.Rotated90(false).Rotated90(false);
    case 270: return picture.Rotated90(true);
    default: return picture;
    }
}

// The picture scaled to fit width x height, centred on black.
Render::Image Letterboxed(const Render::Image& picture, int width, int height) {
    Render::Image frame(width, height, {0, 0, 0, 255});
    // An empty picture leaves before the divisions by its sides and gives a black frame.
    if (picture.empty()) return frame;
    // The smaller ratio makes both sides fit. A 1080 x 1920 picture in a 1280 x 720 frame has
    // ratios of about 1.185 and 0.375, so it becomes 405 x 720 with left 437 and top 0. Small
    // pictures are enlarged the same way.
    const double scale =
        std::min(static_cast<double>(width) / picture.width(), static_cast<double>(height) / picture.height());
    // A very thin picture could round to nothing: 1 x 8192 in 640 x 480 is about 0.06 wide, which
    // is raised to 1. The upper bound keeps the row copies inside the frame.
    const int fitWidth = std::clamp(static_cast<int>(std::lround(picture.width() * scale)), 1, width);
    const int fitHeight = std::clamp(static_cast<int>(std::lround(picture.height() * scale)), 1, height);
    const Render::Image fitted = picture.Resized(fitWidth, fitHeight);
    const int left = (width - fitWidth) / 2;
    const int top = (height - fitHeight) / 2;
    for (int y = 0; y < fitHeight; ++y)
        std::copy_n(fitted.data() + static_cast<std::size_t>(y) * fitted.stride(), fitted.stride(),
                    frame.data() + static_cast<std::size_t>(top + y) * frame.stride() +
                        static_cast<std::size_t>(left) * 4);
    return frame;
}

class FakeCameraTexture;

} // namespace

// Nothing here locks, so calls that reach the same State must not overlap on different threads.
struct FakeCameraService::State {
    FakeCameraSettings settings;
    // While set, it hides filePicture, which is still kept up to date behind it.
    std::optional<Render::Image> testPicture;
    std::optional<Render::Image> filePicture;
    // The file as last looked at: whether it existed, its time and size.
    bool fileChecked = false;
    bool fileExists = false;
    std::filesystem::file_time_type fileTime{};
    std::uintmax_t fileSize = 0;
    // Starts above the 0 that a texture holds before its first drawing.
    std::uint64_t pictureVersion = 1;
    int texturesCreated = 0;
    // Weak, because the textures own the State: strong pointers would form a cycle that is never
    // freed.
    std::vector<std::weak_ptr<FakeCameraTexture>> textures;

    // The pointer leads into the State and holds until that picture is replaced or cleared. Null
    // means grey frames, but a test picture that is set and empty still counts and gives black
    // ones.
    const Render::Image* picture() const {
        if (testPicture) return &*testPicture;
        return filePicture ? &*filePicture : nullptr;
    }

    // Looks at the image file; reads it again when its time or size changed.
    void RefreshFile() {
        if (settings.imageFile.empty()) return;
        std::error_code error;
        const auto status = std::filesystem::status(settings.imageFile, error);
        const bool exists = !error && std::filesystem::is_regular_file(status);
        const auto time =
            exists ? std::filesystem::last_write_time(settings.imageFile, error) : std::filesystem::file_time_type{};
        const std::uintmax_t size = exists && !error ? std::filesystem::file_size(settings.imageFile, error) : 0;
        // This runs in each frame of a playing texture, so an unchanged file must end here without
        // being read.
        if (fileChecked && exists == fileExists && time == fileTime && size == fileSize) return;
        const bool wasMissing = fileChecked && !fileExists;
        // What was seen is stored before the read, so a refused file is not read and logged again
        // until its time or size changes.
        fileChecked = true;
        fileExists = exists;
        fileTime = time;
        fileSize = size;
        const bool hadPicture = filePicture.has_value();
        filePicture.reset();
        if (!exists) {
            if (!wasMissing) Log("no image at " + settings.imageFile.string() + "; the camera shows grey");
        } else {
            try {
                filePicture = ReadPicture(settings.imageFile, size);
            } catch (const std::exception& e) {
                Log(settings.imageFile.string() + " " + e.what() + "; the camera shows grey");
            }
        }
        // When there was no picture before and there is none now, the frames stay grey and no
        // redraw is needed.
        if (hadPicture || filePicture) ++pictureVersion;
    }

    void ShowChanges();
};

namespace {

// One Texture2D is kept for the object's whole life and redrawn in place, so holders of texture()
// see later frames. A new name or requested size counts from the next Play.
class FakeCameraTexture final : public CameraTexture {
public:
    FakeCameraTexture(std::shared_ptr<FakeCameraService::State> state, std::string deviceName, int width, int height,
                      int fps)
        : _state(std::move(state)), _deviceName(std::move(deviceName)), _requestedWidth(width),
          _requestedHeight(height), _requestedFPS(fps), _texture(std::make_shared<Texture2D>(0, 0)) {}

    const std::string& deviceName() const override { return _deviceName; }
    void deviceName(std::string name) override { _deviceName = std::move(name); }
    int requestedWidth() const override { return _requestedWidth; }
    void requestedWidth(int width) override { _requestedWidth = width; }
    int requestedHeight() const override { return _requestedHeight; }
    void requestedHeight(int height) override { _requestedHeight = height; }
    int requestedFPS() const override { return _requestedFPS; }

    // An unknown device throws before anything is changed, so a texture already playing goes on as
    // it was.
    void Play() override {
        const auto& devices = _state->settings.devices;
        const auto device = std::ranges::find_if(devices, [&](const CameraDevice& d) { return d.name == _deviceName; });
        if (device == devices.end()) throw std::runtime_error("no camera device named \"" + _deviceName + "\"");
        _playingSize = PlayingSize(*device);
        // Show draws nothing until this is set. The file is looked at before drawing, so the first
        // frame is there and current when Play returns.
        _playing = true;
        _state->RefreshFile();
        Show();
        _frames = Runtime::Current().AddPhaseHandler(FramePhase::Input, [this] {
            _state->RefreshFile();
            // With several textures playing, the first handler to notice a changed file raises the
            // version; the others find the file already looked at and learn of the change from the
            // version.
            if (_shownVersion != _state->pictureVersion || _shownAngle != _state->settings.videoRotationAngle) Show();
        });
    }

    // The last frame stays in the texture, so width, height and ReadPixels go on answering from
    // it.
    void Stop() override {
        _playing = false;
        _frames.Reset();
    }

    bool isPlaying() const override { return _playing; }
    int width() const override { return _texture->width(); }
    int height() const override { return _texture->height(); }

    CameraFrame ReadPixels() const override {
        if (_texture->width() == 0 || _texture->height() == 0)
            throw std::runtime_error("camera \"" + _deviceName + "\" has not delivered a frame");
        return {_texture->width(), _texture->height(), _texture->bytes()};
    }

    int videoRotationAngle() const override { return _state->settings.videoRotationAngle; }
    std::shared_ptr<Texture2D> texture() const override { return _texture; }

    // Draws the current picture into the texture (the texture's rows count from the bottom).
    void Show() {
        if (!_playing) return;
        const Render::Image* picture = _state->picture();
        const int angle = _state->settings.videoRotationAngle;
        // The picture is turned before it is fitted, so the frame keeps the playing size at any
        // angle and only the black bars differ.
        const Render::Image frame =
            picture ? Letterboxed(Turned(*picture, angle), _playingSize.width, _playingSize.height)
                    : Render::Image(_playingSize.width, _playingSize.height, FakeCameraService::Grey);
        if (_texture->width() != frame.width() || _texture->height() != frame.height())
            _texture->Reinitialize(frame.width(), frame.height());
        auto& bytes = _texture->bytes();
        // Image row 0 is the top one, so in a frame of 480 rows it goes to texture row 479.
        for (int y = 0; y < frame.height(); ++y)
            std::copy_n(frame.data() + static_cast<std::size_t>(y) * frame.stride(), frame.stride(),
                        bytes.data() + static_cast<std::size_t>(frame.height() - 1 - y) * frame.stride());
        _texture->Apply();
        _shownVersion = _state->pictureVersion;
        _shownAngle = angle;
    }

private:
    // The device's resolution nearest the request, as a camera picks one; the request itself
    // when the device names none.
    CameraResolution PlayingSize(const CameraDevice& device) const {
        const CameraResolution asked{std::max(_requestedWidth, 1), std::max(_requestedHeight, 1)};
        if (device.availableResolutions.empty()) return asked;
        // The distance is the sum of both side differences. For 1024 x 768 the standard sizes give
        // 672, 304 and 1208, so 1280 x 720 is picked. On a tie the first listed wins.
        return *std::ranges::min_element(device.availableResolutions, {}, [&](const CameraResolution& r) {
            return std::abs(r.width - asked.width) + std::abs(r.height - asked.height);
        });
    }

    std::shared_ptr<FakeCameraService::State> _state;
    std::string _deviceName;
    int _requestedWidth;
    int _requestedHeight;
    int _requestedFPS;
    bool _playing = false;
    CameraResolution _playingSize;
    std::shared_ptr<Texture2D> _texture;
    std::uint64_t _shownVersion = 0;
    int _shownAngle = 0;
    // Declared last and so destroyed first, before the members its handler uses.
    PhaseRegistration _frames;
};

} // namespace

// Textures nobody holds any more are dropped first. Stopped ones return from Show without drawing.
void FakeCameraService::State::ShowChanges() {
    std::erase_if(textures, [](const std::weak_ptr<FakeCameraTexture>& t) { return t.expired(); });
    for (const auto& weak : textures)
        if (auto texture = weak.lock()) texture->Show();
}

std::vector<CameraDevice> FakeCameraSettings::BackCamera() { return {{"Back Camera", false, StandardResolutions()}}; }

std::vector<CameraDevice> FakeCameraSettings::FrontCameraOnly() {
    return {{"Front Camera", true, StandardResolutions()}};
}

std::vector<CameraDevice> FakeCameraSettings::BackAndFront() {
    auto devices = BackCamera();
    devices.push_back(FrontCameraOnly().front());
    return devices;
}

std::shared_ptr<ICameraService> ICameraService::Current() {
    std::lock_guard lock(g_mutex);
    return Installed();
}

// Null installs a new default fake. The replaced service may be destroyed while the lock is held,
// so its destructor must not call Current or Install.
void ICameraService::Install(std::shared_ptr<ICameraService> service) {
    std::lock_guard lock(g_mutex);
    Installed() = service ? std::move(service) : std::make_shared<FakeCameraService>();
}

// The setter is called for its check: an angle of 45 throws here, before the settings are taken
// over. The move then overwrites the whole settings, angle included.
FakeCameraService::FakeCameraService(FakeCameraSettings settings) : _state(std::make_shared<State>()) {
    videoRotationAngle(settings.videoRotationAngle);
    _state->settings = std::move(settings);
}

FakeCameraService::~FakeCameraService() = default;

std::vector<CameraDevice> FakeCameraService::devices() const { return _state->settings.devices; }

// The name is not checked until Play, so a texture can be created before its device is added.
std::shared_ptr<CameraTexture> FakeCameraService::CreateTexture(std::string deviceName, int requestedWidth,
                                                                int requestedHeight, int requestedFPS) {
    auto texture = std::make_shared<FakeCameraTexture>(_state, std::move(deviceName), requestedWidth, requestedHeight,
                                                       requestedFPS);
    _state->textures.push_back(texture);
    ++_state->texturesCreated;
    return texture;
}

void FakeCameraService::SetPicture(Render::Image picture) {
    _state->testPicture = std::move(picture);
    // Raised before drawing, so the textures record the new version and their next Input phase
    // does not draw the same picture again.
    ++_state->pictureVersion;
    _state->ShowChanges();
}

void FakeCameraService::ClearPicture() {
    _state->testPicture.reset();
    _state->RefreshFile();
    // Raised even if the file is unchanged, because what is shown passes from the test picture to
    // the file's.
    ++_state->pictureVersion;
    _state->ShowChanges();
}

void FakeCameraService::AddDevice(CameraDevice device) { _state->settings.devices.push_back(std::move(device)); }

void FakeCameraService::videoRotationAngle(int degrees) {
    if (degrees != 0 && degrees != 90 && degrees != 180 && degrees != 270)
        throw std::invalid_argument("a video rotation angle is 0, 90, 180 or 270 degrees, not " +
                                    std::to_string(degrees));
    _state->settings.videoRotationAngle = degrees;
    _state->ShowChanges();
}

int FakeCameraService::videoRotationAngle() const { return _state->settings.videoRotationAngle; }
int FakeCameraService::texturesCreated() const { return _state->texturesCreated; }
const FakeCameraSettings& FakeCameraService::settings() const { return _state->settings; }

} // namespace Engine::Device
