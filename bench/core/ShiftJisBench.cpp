// Shift_JIS byte counting of a 1 MB mixed Japanese text, against converting the same text with
// iconv (UTF-8 → CP932) and taking the output length. Goal: counting at least 3x as fast as the
// conversion.
#include <iconv.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/BenchGoals.h"
#include "engine/io/ShiftJis.h"

namespace {

// Only characters code page 932 can encode, so that iconv converts the whole text.
const std::string& MixedText() {
    static const std::string text = [] {
        const std::string piece = "名刺交換しました。Producer ID: 12345 ｱｲｳｴｵ カタカナ、ひらがな、漢字（全角）\n";
        std::string t;
        while (t.size() < 1024 * 1024) t += piece;
        return t;
    }();
    return text;
}

std::size_t IconvByteCount(iconv_t cd, const std::string& text, std::vector<char>& out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1)) throw std::runtime_error("iconv failed");
    std::size_t bytes = out.size() - outLeft;
    for (char c : text) // line breaks count 0 in the measure
        bytes -= (c == '\n' || c == '\r');
    return bytes;
}

void BM_ShiftJisByteCount(benchmark::State& state) {
    const auto& text = MixedText();
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Io::ShiftJis::ByteCount(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_IconvCp932(benchmark::State& state) {
    const auto& text = MixedText();
    iconv_t cd = iconv_open("CP932", "UTF-8");
    std::vector<char> out(text.size() * 2);
    if (IconvByteCount(cd, text, out) != Engine::Io::ShiftJis::ByteCount(text))
        state.SkipWithError("iconv and the table disagree on the text");
    for (auto _ : state) benchmark::DoNotOptimize(IconvByteCount(cd, text, out));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    iconv_close(cd);
}

} // namespace

BENCHMARK(BM_ShiftJisByteCount);
BENCHMARK(BM_IconvCp932);

int main(int argc, char** argv) {
    Bench::RatioGoal("Shift_JIS byte count / iconv CP932 conversion", {"BM_ShiftJisByteCount", ""},
                     {"BM_IconvCp932", ""}, 1.0 / 3.0);
    return Bench::Main(argc, argv);
}
