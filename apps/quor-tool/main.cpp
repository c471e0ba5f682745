// quor-tool: card files without the app or a server.
//   quor-tool echo IN OUT      reads a ".canvas" or ".card" file under the bounds of downloaded
//                              files (a canvas is size-standardised) and writes it back to OUT
//   quor-tool qr TEXT OUT.png  writes the card QR image of TEXT: black on white, 256 x 256
// Any failure prints one line on stderr and exits with 1.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "card/records/NameCardBinaryData.h"
#include "card/records/NameCardSaveData.h"
#include "core/QrCodeHelper.h"
#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Texture.h"

namespace {

using Quor::Model::Data::NameCardBinaryData;
using Quor::Model::Data::NameCard::NameCardSaveData;
namespace fs = std::filesystem;

constexpr std::string_view Usage = "usage: quor-tool echo IN OUT | quor-tool qr TEXT OUT.png";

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

} // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (argc == 4 && command == "echo")
            Echo(argv[2], argv[3]);
        else if (argc == 4 && command == "qr")
            Qr(argv[2], argv[3]);
        else
            throw ToolError(std::string(Usage));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quor-tool: %s\n", e.what());
        return 1;
    }
}
