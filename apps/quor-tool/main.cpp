// quor-tool: card files without the app or a server.
//   quor-tool echo IN OUT      reads a ".canvas" or ".card" file under the bounds of downloaded
//                              files (a canvas is size-standardised) and writes it back to OUT
//   quor-tool qr TEXT OUT.png  writes the card QR image of TEXT: black on white, 256 x 256
//   quor-tool rebuild IN.canvas OUT.canvas
//                              builds the live card from the canvas, waits for its pictures and
//                              writes the canvas record made from the card
//   quor-tool capture IN.canvas OUTDIR
//                              captures the canvas off screen into sideA_full.png, sideA_thumb.png
//                              and, when it exports side B, sideB_full.png and sideB_thumb.png
// Any failure prints one line on stderr and exits with 1.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "card/canvas/NameCardCapturing.h"
#include "card/canvas/NameCardObject.h"
#include "card/model/CanvasManager.h"
#include "card/records/NameCardBinaryData.h"
#include "card/records/NameCardData.h"
#include "card/records/NameCardSaveData.h"
#include "core/AsyncOperationRunner.h"
#include "core/QrCodeHelper.h"
#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureConversion.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/scene/Texture.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

namespace {

using Quor::Model::Data::NameCardBinaryData;
using Quor::Model::Data::NameCard::NameCardSaveData;
namespace fs = std::filesystem;

constexpr std::string_view Usage = "usage: quor-tool echo IN OUT | quor-tool qr TEXT OUT.png | "
                                   "quor-tool rebuild IN.canvas OUT.canvas | quor-tool capture IN.canvas OUTDIR";
// Frames a command runs at most (one frame is 1/60 s of the tool's clock): past the pictures' limit.
constexpr int MaxFrames = 60 * 20;

class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> ReadInput(const fs::path& in, std::uint64_t maxBytes) {
    std::error_code ec;
    const auto size = fs::file_size(in, ec);
    if (ec) throw ToolError("cannot read " + in.string() + ": " + ec.message());
    if (size > maxBytes) throw ToolError(in.string() + " is larger than a card file may be");
    auto bytes = Engine::Io::ReadFileBytes(in);
    if (!bytes) throw ToolError("cannot read " + in.string());
    return std::move(*bytes);
}

void Write(const fs::path& out, std::string_view text) {
    if (auto result = Engine::Io::AtomicWriteFile(out, text); !result)
        throw ToolError("cannot write " + out.string() + ": " + result.error);
}

void Echo(const fs::path& in, const fs::path& out) {
    const std::string kind = in.extension().string();
    if (kind == ".canvas") {
        auto record = NameCardSaveData::ReadRecordText(ReadInput(in, NameCardSaveData::maxRecordFileSize));
        if (!record) throw ToolError(in.string() + " is not a canvas record");
        record->StandardizedSizeIfNeed();
        Write(out, NameCardSaveData::WriteRecordText(*record));
    } else if (kind == ".card") {
        auto record = NameCardBinaryData::ReadRecordText(ReadInput(in, NameCardBinaryData::maxRecordFileSize));
        if (!record) throw ToolError(in.string() + " is not a card image record");
        Write(out, NameCardBinaryData::WriteRecordText(*record));
    } else {
        throw ToolError(in.string() + ": not a .canvas or .card file");
    }
}

void Qr(const std::string& text, const fs::path& out) {
    std::shared_ptr<Engine::Texture2D> texture;
    try {
        texture = Quor::Core::QrCodeHelper::CreateTexture(text, Engine::Color::black(), true, 256, 256);
    } catch (const Quor::Core::QrEncodeError& e) {
        throw ToolError(e.what());
    }
    const auto png = Engine::Render::PngCodec::Encode(Engine::Render::ToImage(*texture));
    if (auto result = Engine::Io::AtomicWriteFile(out, std::span<const std::uint8_t>(png)); !result)
        throw ToolError("cannot write " + out.string() + ": " + result.error);
}

NameCardSaveData ReadCanvas(const fs::path& in) {
    auto record = NameCardSaveData::ReadRecordText(ReadInput(in, NameCardSaveData::maxRecordFileSize));
    if (!record) throw ToolError(in.string() + " is not a canvas record");
    record->StandardizedSizeIfNeed();
    return std::move(*record);
}

void WriteBytes(const fs::path& out, const std::vector<std::uint8_t>& bytes) {
    if (auto result = Engine::Io::AtomicWriteFile(out, std::span<const std::uint8_t>(bytes)); !result)
        throw ToolError("cannot write " + out.string() + ": " + result.error);
}

// A headless frame loop with the renderer, for a live card of the tool's own.
class CardStage {
public:
    CardStage() { Engine::Render::InstallSceneRendering(); }
    ~CardStage() { Engine::ThreadPool::Shared().WaitIdle(); }
    Engine::Testing::Harness& harness() { return _harness; }
    // Frames until done holds; false when the tool's frame limit ran out.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < MaxFrames && !done(); ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            _harness.RunFrames(1);
        }
        return done();
    }

private:
    Engine::Testing::Harness _harness;
};

std::string Message(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    }
    return "the capture failed";
}

void Rebuild(const fs::path& in, const fs::path& out) {
    NameCardSaveData record = ReadCanvas(in);
    CardStage stage;
    Engine::Node& canvas = stage.harness().CreateCanvas("Canvas");
    auto& card = Quor::NameCardObject::BuildTemplate(Engine::UiBuilder(canvas).Child("NameCard").node());
    auto data = Quor::CanvasManager::CreateNameCardData(record, in.stem().string(), "");
    card.SetCurrentFileName(*data);
    card.SetUp(data, true);
    const double limit = Quor::NameCardCapturing::TextureWaitLimit;
    const double start = stage.harness().runtime().time().realtimeSinceStartup();
    std::string missing;
    stage.RunUntil([&] {
        missing = Quor::NameCardCapturing::MissingPictures(card);
        return missing.empty() || stage.harness().runtime().time().realtimeSinceStartup() - start >= limit;
    });
    if (!missing.empty()) throw ToolError("pictures did not load in time: " + missing);
    NameCardSaveData rebuilt(record.titleName, &card, record.fullCardSideA, record.fullCardSideB, record.thumbnailSideA,
                             record.thumbnailSideB, data->profile.get());
    rebuilt.downloadId = record.downloadId;
    Write(out, NameCardSaveData::WriteRecordText(rebuilt));
}

void Capture(const fs::path& in, const fs::path& outDir) {
    NameCardSaveData record = ReadCanvas(in);
    CardStage stage;
    auto& capturing = Quor::NameCardCapturing::BuildTemplate(Engine::Node::Create("QuorTool"));
    auto data = Quor::CanvasManager::CreateNameCardData(record, in.stem().string(), "");
    const bool hasBack = data->exportBothSides();
    auto op = capturing.CaptureCard(data, hasBack, Quor::NameCardObject::CaptureRequire::Both);
    if (!stage.RunUntil([&] { return op->isDone(); })) throw ToolError("the capture did not end");
    if (!op->success()) throw ToolError(Message(op->exception()));
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) throw ToolError("cannot make " + outDir.string() + ": " + ec.message());
    WriteBytes(outDir / "sideA_full.png", op->result().first.fullSize);
    WriteBytes(outDir / "sideA_thumb.png", op->result().first.thumbnail);
    if (hasBack) {
        WriteBytes(outDir / "sideB_full.png", op->result().second.fullSize);
        WriteBytes(outDir / "sideB_thumb.png", op->result().second.thumbnail);
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (argc == 4 && command == "echo")
            Echo(argv[2], argv[3]);
        else if (argc == 4 && command == "qr")
            Qr(argv[2], argv[3]);
        else if (argc == 4 && command == "rebuild")
            Rebuild(argv[2], argv[3]);
        else if (argc == 4 && command == "capture")
            Capture(argv[2], argv[3]);
        else
            throw ToolError(std::string(Usage));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quor-tool: %s\n", e.what());
        return 1;
    }
}
