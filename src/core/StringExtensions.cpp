#include "core/StringExtensions.h"

#include <stdexcept>

#include <unicode/uchar.h>

#include "engine/io/Base64.h"
#include "engine/io/ShiftJis.h"
#include "engine/io/Utf8.h"

namespace ShiftJis = Engine::Io::ShiftJis;

namespace {

std::string MapFirst(std::string_view input, UChar32 (*map)(UChar32)) {
    if (input.empty()) throw std::invalid_argument("first character of an empty text");
    auto first = ShiftJis::Decode(input, 0);
    std::string out;
    if (first.value == 0xFFFD && first.length == 1 && static_cast<unsigned char>(input[0]) >= 0x80)
        out += input[0]; // a malformed byte stays as it was
    else
        Engine::Io::AppendUtf8(out, static_cast<char32_t>(map(static_cast<UChar32>(first.value))));
    out += input.substr(first.length);
    return out;
}

} // namespace

int StringExtensions::CntCharBytes(char16_t c) { return ShiftJis::CodeUnitWidth(c); }

int StringExtensions::GetByteCount(std::string_view self) { return static_cast<int>(ShiftJis::ByteCount(self)); }

std::string StringExtensions::InfiniteLineSubstringInByte(std::string_view self, int byteCount) {
    long total = 0;
    std::size_t pos = 0;
    while (pos < self.size()) {
        auto cp = ShiftJis::Decode(self, pos);
        total += ShiftJis::CodePointWidth(cp.value);
        if (total > byteCount) break;
        pos += cp.length;
    }
    return std::string(self.substr(0, pos));
}

std::vector<std::string> StringExtensions::SubstringInByte(std::string_view self, int byteCount) {
    std::vector<std::string> chunks;
    std::size_t start = 0, pos = 0;
    long width = 0;
    while (pos < self.size()) {
        auto cp = ShiftJis::Decode(self, pos);
        const int unit = ShiftJis::CodePointWidth(cp.value);
        if (width + unit > byteCount) {
            chunks.emplace_back(self.substr(start, pos - start)); // may be empty, as the walk defines
            start = pos;
            width = 0;
        }
        width += unit;
        pos += cp.length;
    }
    chunks.emplace_back(self.substr(start));
    return chunks;
}

std::string StringExtensions::TruncateSubstringInByte(std::string_view self, int byteCount, int lineCount) {
    if (byteCount <= 0) return std::string(self);
    std::vector<std::string> entries;
    if (lineCount != 0) {
        std::size_t start = 0;
        for (int line = 0; line < lineCount; ++line) {
            auto end = self.find('\n', start);
            std::string_view text =
                self.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (GetByteCount(text) > byteCount) {
                for (auto& chunk : SubstringInByte(text, byteCount)) entries.push_back(std::move(chunk));
            } else {
                entries.emplace_back(text);
            }
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    } else {
        entries.push_back(GetByteCount(self) > byteCount ? InfiniteLineSubstringInByte(self, byteCount)
                                                         : std::string(self));
    }

    std::string result;
    int taken = 0;
    for (const auto& entry : entries) {
        if (lineCount != 0 && taken == lineCount) break;
        if (!result.empty()) result += '\n';
        result += entry;
        ++taken;
    }
    return result;
}

std::string StringExtensions::GetValidateFilename(std::string_view fileName) {
    // Card file names are built from ids on every presence check: copy whole runs, not characters.
    std::string out;
    out.reserve(fileName.size());
    while (!fileName.empty()) {
        const std::size_t cut = fileName.find_first_of(std::string_view("/\0", 2));
        out.append(fileName.substr(0, cut));
        if (cut == std::string_view::npos) break;
        fileName.remove_prefix(cut + 1);
    }
    return out;
}

std::string StringExtensions::ToBase64(std::string_view thisVal) { return Engine::Io::Base64Encode(thisVal); }

std::string StringExtensions::FromBase64(std::string_view thisVal) {
    auto bytes = Engine::Io::Base64Decode(thisVal);
    if (!bytes) throw std::invalid_argument("not a Base64 text");
    return std::string(bytes->begin(), bytes->end());
}

std::string StringExtensions::FirstCharToUpper(std::string_view input) { return MapFirst(input, u_toupper); }

std::string StringExtensions::FirstCharToLower(std::string_view input) { return MapFirst(input, u_tolower); }
