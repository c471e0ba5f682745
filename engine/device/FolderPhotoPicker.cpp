/*
 * Lets the user pick a photo from a folder through an overlay built in the scene. Show lists the
 * folder and builds a grid of thumbnail buttons and a cancel button. A picked photo is written as
 * a PNG into the copies folder, scaled down if asked, and the path goes to the callback. Close
 * removes the overlay and forgets the callback, and runs at the start of Show, after a pick, on
 * cancel and on destruction.
 */
#include "engine/device/FolderPhotoPicker.h"

#include "engine/device/LocalTextureRequest.h"
#include "engine/io/Files.h"
#include "engine/render/JpegCodec.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace Engine::Device {

namespace {

constexpr int Columns = 6;
// In units of the 1920 x 1080 reference resolution that Show sets: six columns of 280 take 1680 of
// the 1920.
constexpr float CellWidth = 280, CellHeight = 230, ThumbWidth = 240, ThumbHeight = 160;

// Goes by the name alone and ignores case, so "A.JPG" counts. The contents are not looked at until
// Decode. The lambda takes unsigned char because tolower is undefined for negative values.
bool IsImageName(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// Keeps the proportions and never enlarges. For 1600 x 1280 in 240 x 160 the ratios are 0.15 and
// 0.125, so the result is 200 x 160. A side that would shrink to 0 becomes 1.
Render::Image Fit(const Render::Image& image, int maxWidth, int maxHeight) {
    if (image.width() <= maxWidth && image.height() <= maxHeight) return image;
    const double s =
        std::min(static_cast<double>(maxWidth) / image.width(), static_cast<double>(maxHeight) / image.height());
    return image.Resized(std::max(1, static_cast<int>(image.width() * s)),
                         std::max(1, static_cast<int>(image.height() * s)));
}

// An unacceptable, unreadable or undecodable file gives nullopt, so callers need not tell these
// cases apart.
std::optional<Render::Image> Decode(const std::filesystem::path& file) {
    if (!LocalTextureRequest::Acceptable(file)) return std::nullopt;
    const auto bytes = Io::ReadFileBytes(file);
    if (!bytes) return std::nullopt;
    try {
        return Render::DecodeImage(*bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

TextLabel& Label(Node& parent, const std::string& name, const std::string& text, float size) {
    UiBuilder b = UiBuilder(parent).Child(name);
    b.Stretch();
    auto& label = b.Add<Text>();
    label.text(text);
    label.fontSize(size);
    label.color({1, 1, 1, 1});
    label.alignment(TextAlignment::Center);
    // Labels lie over buttons and must not take the clicks meant for them.
    label.raycastTarget(false);
    return label;
}

} // namespace

FolderPhotoPicker::FolderPhotoPicker(std::filesystem::path photos, std::filesystem::path copies)
    : _photos(std::move(photos)), _copies(std::move(copies)) {}

FolderPhotoPicker::~FolderPhotoPicker() { Close(); }

// Tries the environment variable, then the user-dirs.dirs file, then Pictures in the home folder.
// A missing or unreadable file just yields no lines and leads to the last choice.
std::filesystem::path FolderPhotoPicker::DefaultFolder() {
    if (const char* dir = std::getenv("XDG_PICTURES_DIR"); dir && *dir) return dir;
    const char* home = std::getenv("HOME");
    const std::filesystem::path homeDir = home ? home : "";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path dirs =
        (config && *config ? std::filesystem::path(config) : homeDir / ".config") / "user-dirs.dirs";
    std::ifstream in(dirs);
    for (std::string line; std::getline(in, line);) {
        constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // With HOME as /home/me, "$HOME/Photos" loses its first five characters and becomes
        // /home/me/Photos.
        if (value.rfind("$HOME", 0) == 0) value = homeDir.string() + value.substr(5);
        return value;
    }
    return homeDir / "Pictures";
}

// Subfolders are not searched. A folder that cannot be opened gives an empty list, and the overlay
// then has just its title and cancel button.
std::vector<std::filesystem::path> FolderPhotoPicker::ListPhotos() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_photos, error)) {
        if (!entry.is_regular_file(error) || !IsImageName(entry.path())) continue;
        if (LocalTextureRequest::Acceptable(entry.path())) files.push_back(entry.path());
    }
    // Directory order is unspecified, so the files are sorted before the list is cut: the first
    // names stay. The comparison is by character, which puts "10.png" before "2.png".
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    if (files.size() > MaxListed) files.resize(MaxListed);
    return files;
}

// Falls back to the original path whenever no copy can be made, so a pick always yields a path.
std::filesystem::path FolderPhotoPicker::CopyFor(const std::filesystem::path& file, const std::string& fileNameForCopy,
                                                 int maxSize) const {
    const auto image = Decode(file);
    if (!image || !Io::IsSafeSegment(fileNameForCopy + ".png")) return file;
    // The limit holds for both sides: 1024 turns 4096 x 3072 into 1024 x 768. With 0 or less it is
    // the longer side, which keeps the full size, and the picture is still encoded anew as PNG.
    const int limit = maxSize > 0 ? maxSize : std::max(image->width(), image->height());
    try {
        const auto png = Render::PngCodec::Encode(Fit(*image, limit, limit));
        const std::filesystem::path target = Io::SafeJoin(_copies, {fileNameForCopy + ".png"});
        if (!Io::AtomicWriteFile(target, png)) return file;
        return target;
    } catch (const std::exception&) {
        return file;
    }
}

void FolderPhotoPicker::Show(const std::string& title, const std::string& fileNameForCopy, int maxSize,
                             OnComplete onComplete) {
    // An overlay still open is closed without its callback being called. This must come before the
    // new callback is stored, because Close clears it.
    Close();
    _subscriptions.clear();
    _fileNameForCopy = fileNameForCopy;
    _maxSize = maxSize;
    _onComplete = std::move(onComplete);

    Node& root = Node::Create("PhotoPicker");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder(OverlaySortingOrder);
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.uiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.referenceResolution({1920, 1080});
    root.decoration(true);
    _overlay = &root;
    UiBuilder dimmer = UiBuilder(root).Child("Dimmer");
    dimmer.Stretch();
    dimmer.Add<Image>().color({0, 0, 0, 0.85f});
    UiBuilder heading = UiBuilder(root).Child("Title");
    heading.Anchors({0.5f, 1}, {0.5f, 1}).Pos(0, -70).Size(1600, 80);
    Label(heading.node(), "Label", title, 48);

    const auto files = ListPhotos();
    int index = 0;
    for (const auto& file : files) {
        // Positions are centred: index 0 lies at x -700 and index 5 at 700, both at y 300. Index 7
        // is the second cell of the second row, at x -420 and y 70.
        const float x = (static_cast<float>(index % Columns) - (Columns - 1) / 2.0f) * CellWidth;
        const float y = 300 - static_cast<float>(index / Columns) * CellHeight;
        UiBuilder cell = UiBuilder(root).Child("Photo" + std::to_string(index));
        cell.Pos(x, y).Size(CellWidth - 20, CellHeight - 20);
        cell.Add<Image>().color({1, 1, 1, 0.12f});
        auto& button = cell.Add<Button>();
        UiBuilder thumb = cell.Child("Thumbnail");
        thumb.Pos(0, 25).Size(ThumbWidth, ThumbHeight);
        auto& raw = thumb.Add<RawImage>();
        raw.raycastTarget(false);
        // A photo that cannot be decoded keeps its cell without a picture and can still be picked;
        // CopyFor then returns its own path.
        if (const auto image = Decode(file)) {
            const Render::Image small = Fit(*image, static_cast<int>(ThumbWidth), static_cast<int>(ThumbHeight));
            raw.texture(Render::ToTexture(small));
            // The thumbnail shrinks to the scaled picture, so it is not stretched to the full 240
            // x 160.
            thumb.Size(static_cast<float>(small.width()), static_cast<float>(small.height()));
        }
        UiBuilder name = cell.Child("Name");
        name.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos(0, 4).Size(0, 40);
        Label(name.node(), "Label", file.filename().string(), 26);
        // The path is captured by value, as the list is gone once Show returns.
        _subscriptions.push_back(button.onClick.Subscribe([this, file] { OnPicked(file); }));
        ++index;
    }
    UiBuilder cancel = UiBuilder(root).Child("Cancel");
    cancel.Anchors({0.5f, 0}, {0.5f, 0}).Pos(0, 90).Size(360, 100);
    cancel.Add<Image>().color({0.55f, 0.57f, 0.62f, 1});
    auto& cancelButton = cancel.Add<Button>();
    Label(cancel.node(), "Label", CancelLabel, 40);
    _subscriptions.push_back(cancelButton.onClick.Subscribe([this] {
        // Cancelling drops the callback uncalled, so the caller hears nothing.
        _onComplete = nullptr;
        Close();
    }));
}

void FolderPhotoPicker::OnPicked(const std::filesystem::path& file) {
    // Moved out first, because Close clears the member. The call comes last, after the overlay is
    // let go, so the callback may open the picker again.
    OnComplete complete = std::move(_onComplete);
    const std::filesystem::path copy = CopyFor(file, _fileNameForCopy, _maxSize);
    Close();
    if (complete) complete(copy.string());
}

void FolderPhotoPicker::Close() {
    // Called from the overlay's own buttons, so the subscriptions stay until the next Show: the
    // buttons go with the overlay at the end of the frame.
    if (Node* overlay = _overlay.get()) Node::Destroy(*overlay);
    // Cleared so that a second Close finds nothing to destroy.
    _overlay = nullptr;
    _onComplete = nullptr;
}

} // namespace Engine::Device
