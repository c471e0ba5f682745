// quor-tool: card files without the app or a server.
//   quor-tool echo IN OUT      reads a ".canvas" or ".card" file under the bounds of downloaded
//                              files (a canvas is size-standardised) and writes it back to OUT
//   quor-tool qr TEXT OUT.png  writes the card QR image of TEXT: black on white, 256 x 256
//   quor-tool rebuild IN.canvas OUT.canvas
//                              builds the live card from the canvas, waits for its pictures and
//                              writes the canvas record made from the card
//   quor-tool capture IN.canvas OUTDIR [--content DIR]
//                              captures the canvas off screen into sideA_full.png, sideA_thumb.png
//                              and, when it exports side B, sideB_full.png and sideB_thumb.png;
//                              material pictures come from DIR: a data folder of the app, or the
//                              data folder of quor-server (its content and master data)
//   quor-tool --help           prints the usage
// Any failure prints one line on stderr and exits with 1.

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "card/canvas/MaterialObjectBase.h"
#include "card/canvas/NameCardCapturing.h"
#include "card/canvas/NameCardObject.h"
#include "card/model/CanvasManager.h"
#include "card/records/NameCardBinaryData.h"
#include "card/records/NameCardData.h"
#include "card/records/NameCardSaveData.h"
#include "content/QuorCommonMaterial.h"
#include "content/QuorIdolMaterial.h"
#include "content/Unzipper.h"
#include "core/AsyncOperationRunner.h"
#include "core/Decryptor.h"
#include "core/QrCodeHelper.h"
#include "engine/io/Files.h"
#include "engine/render/JpegCodec.h"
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
                                   "quor-tool rebuild IN.canvas OUT.canvas | "
                                   "quor-tool capture IN.canvas OUTDIR [--content DIR] | quor-tool --help";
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

// The material pictures of a content folder, found by material key. A data folder of the app
// holds each material's full image as its records name it; quor-server's data folder holds one
// file per row of the kind's table, named in that table. Both are enciphered as downloaded.
class ContentFolder {
public:
    explicit ContentFolder(fs::path dir) : _dir(std::move(dir)) {
        std::error_code ec;
        if (!fs::is_directory(_dir, ec)) throw ToolError("the content folder " + _dir.string() + " is not a folder");
    }

    // The picture of `key`; a ToolError naming the key and the file looked for when there is none.
    std::shared_ptr<Engine::Texture2D> Picture(const std::string& key) {
        const auto [kind, id] = KindAndId(key);
        std::vector<fs::path> tried;
        // The app's data folder (or its material folder).
        const std::string record = "fullimage_" + key.substr(std::string_view("key_").size()) + ".bin";
        for (const char* registry : {"commonmaterial", "idolmaterial"})
            for (const fs::path& root : {_dir / "material", _dir}) tried.push_back(root / registry / "bin" / record);
        // quor-server's data folder (or its resources folder).
        for (const fs::path& resources : {_dir / "storage" / "resources", _dir}) {
            if (auto fileName = FileNameInTable(resources / "master-data" / (kind + ".zip"), kind, id))
                tried.push_back(resources / "contents" / kind / *fileName);
        }
        for (const fs::path& file : tried) {
            std::error_code ec;
            if (!fs::is_regular_file(file, ec)) continue;
            const auto bytes = ReadInput(file, MaxPictureFile);
            try {
                auto texture = Engine::Render::ToTexture(Engine::Render::DecodeImage(Decryptor::Decrypt(bytes)));
                texture->wrapMode(Engine::TextureWrapMode::Clamp);
                return texture;
            } catch (const std::exception& e) {
                throw ToolError("the picture of " + key + " (" + file.string() + ") cannot be read: " + e.what());
            }
        }
        throw ToolError(_dir.string() + " holds no picture of " + key + " (" + kind + " " + std::to_string(id) +
                        "; looked for " + record + " and the " + kind + " table's file)");
    }

private:
    static constexpr std::uint64_t MaxPictureFile = 64ull * 1024 * 1024;

    // "key_SozaiShape_3" is row 3 of "sozai_shape".
    static std::pair<std::string, std::int32_t> KindAndId(const std::string& key) {
        using Common = Quor::Model::Data::QuorCommonMaterialSaveData;
        using Idol = Quor::Model::Data::QuorIdolMaterialSaveData;
        const auto split = key.rfind('_');
        if (key.rfind("key_", 0) == 0 && split != std::string::npos && split + 1 < key.size()) {
            const std::string type = key.substr(4, split - 4);
            std::int32_t id = 0;
            try {
                id = std::stoi(key.substr(split + 1));
            } catch (const std::exception&) {
                throw ToolError("the material key " + key + " names no row");
            }
            for (auto t :
                 {Common::MaterialType::SozaiShape, Common::MaterialType::SozaiFrame, Common::MaterialType::SozaiBg,
                  Common::MaterialType::SozaiIcon, Common::MaterialType::UserIcon})
                if (Common::TypeName(t) == type) return {Common::GetKindFromMaterialType(t), id};
            for (auto t : {Idol::MaterialType::IdolBgOn, Idol::MaterialType::IdolBgOff, Idol::MaterialType::IdolSign,
                           Idol::MaterialType::SozaiLogo})
                if (Idol::TypeName(t) == type) return {Idol::GetKindFromMaterialType(t), id};
        }
        throw ToolError("the material key " + key + " is not one of a material kind");
    }

    // The "file_name" of row `id` in the kind's published table; none without the table or the row.
    std::optional<std::string> FileNameInTable(const fs::path& zip, const std::string& kind, std::int32_t id) {
        std::error_code ec;
        if (!fs::is_regular_file(zip, ec)) return std::nullopt;
        auto& rows = _tables[zip.string()];
        if (rows.empty()) {
            const auto entries = Quor::Unzipper::Unzip(ReadInput(zip, MaxPictureFile));
            const auto table = entries.find(kind);
            if (table == entries.end()) return std::nullopt;
            const auto json = nlohmann::json::parse(table->second.begin(), table->second.end(), nullptr, false);
            if (json.is_object() && json.contains("list") && json["list"].is_array())
                for (const auto& row : json["list"])
                    if (row.is_object() && row.value("id", -1) >= 0 && row.contains("file_name") &&
                        row["file_name"].is_string())
                        rows[row["id"].get<std::int32_t>()] = row["file_name"].get<std::string>();
        }
        const auto row = rows.find(id);
        // A name from the table is joined only as a plain file name.
        if (row == rows.end() || row->second.empty() || row->second.find('/') != std::string::npos ||
            row->second.find('\\') != std::string::npos || row->second == "." || row->second == "..")
            return std::nullopt;
        return row->second;
    }

    fs::path _dir;
    std::map<std::string, std::map<std::int32_t, std::string>> _tables;
};

// Gives the capture card's materials their pictures from the content folder as they ask.
void FillMaterialPictures(Quor::NameCardCapturing& capturing, ContentFolder& content) {
    Quor::NameCardObject* card = capturing._nameCard.get();
    if (!card) return;
    for (Quor::MaterialObjectBase* material : card->GetObjects<Quor::MaterialObjectBase>(true))
        if (!material->texture2D() && !material->materialKey().empty())
            material->texture2D(content.Picture(material->materialKey()));
}

void Capture(const fs::path& in, const fs::path& outDir, const std::optional<fs::path>& contentDir) {
    NameCardSaveData record = ReadCanvas(in);
    std::optional<ContentFolder> content;
    if (contentDir) content.emplace(*contentDir);
    CardStage stage;
    auto& capturing = Quor::NameCardCapturing::BuildTemplate(Engine::Node::Create("QuorTool"));
    auto data = Quor::CanvasManager::CreateNameCardData(record, in.stem().string(), "");
    const bool hasBack = data->exportBothSides();
    auto op = capturing.CaptureCard(data, hasBack, Quor::NameCardObject::CaptureRequire::Both);
    if (!stage.RunUntil([&] {
            if (content && !op->isDone()) FillMaterialPictures(capturing, *content);
            return op->isDone();
        }))
        throw ToolError("the capture did not end");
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

// The tool's live cards have no editor above them: nothing to close when an object takes the focus.
void InstallHooks() {
    Quor::LiveCardHooks::hooks().closeMaterialPicker = [] {};
}

} // namespace

int main(int argc, char** argv) {
    try {
        InstallHooks();
        const std::string command = argc > 1 ? argv[1] : "";
        if (argc == 2 && (command == "--help" || command == "-h")) {
            std::printf("%s\n", std::string(Usage).c_str());
            return 0;
        }
        if (argc == 4 && command == "echo")
            Echo(argv[2], argv[3]);
        else if (argc == 4 && command == "qr")
            Qr(argv[2], argv[3]);
        else if (argc == 4 && command == "rebuild")
            Rebuild(argv[2], argv[3]);
        else if (argc == 4 && command == "capture")
            Capture(argv[2], argv[3], std::nullopt);
        else if (argc == 6 && command == "capture" && std::string_view(argv[4]) == "--content")
            Capture(argv[2], argv[3], fs::path(argv[5]));
        else
            throw ToolError(std::string(Usage));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quor-tool: %s\n", e.what());
        return 1;
    }
}
