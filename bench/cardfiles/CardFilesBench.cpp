// Reading and writing card files: a ".card" of a 1364 x 868 card image and a ".canvas" with two
// 1024 x 1024 photos, through the records' own codec against nlohmann-json parsing and dumping
// the same text. The summary prints how many times faster the codec is (median of repetitions;
// goal at least 3) and the peak heap of each read and write against the file size (goal below 4).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/support/BenchGoals.h"
#include "card/records/NameCardBinaryData.h"
#include "card/records/NameCardSaveData.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"

// ---- heap accounting (live bytes and their peak). GCC cannot see that the replaced operators
// pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Times the records' codec and nlohmann-json on the same card and canvas texts, and measures the
// heap that reading and writing need. The replaced new and delete operators keep two process-wide
// counters, the live bytes and their peak, and PeakOf restarts the peak around one piece of work.
// CardText and CanvasText each build their text once and keep it for every later use. The callback
// in main compares the medians of the runs and then has ReportMemory take the heap figures.
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void Count(void* p) {
    if (!p) return;
    // fetch_add returns the total before the addition, so the size is added once more: 1000 live
    // bytes and a block of 32 give 1032. The usable size may exceed the size asked for, but
    // Uncount takes off the same measure, so the total balances.
    const std::size_t now = g_live.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t peak = g_peak.load();
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {}
}
void Uncount(void* p) {
    if (p) g_live.fetch_sub(malloc_usable_size(p));
}
} // namespace

void* operator new(std::size_t size) {
    // malloc may return null for zero bytes, which would look like a failure here, so at least one
    // byte is asked for.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    Count(p);
    return p;
}
// The array and sized forms pass through the two plain operators, so each block is counted once.
// Memory that a C library takes with malloc directly does not show in the counters.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
    // Must come before free, since the block's size can be read only while it is allocated.
    Uncount(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

using Quor::Model::Data::Bytes;
using Quor::Model::Data::NameCardBinaryData;
using Quor::Model::Data::NameCardObjectSerializeData;
using Quor::Model::Data::NameCard::NameCardSaveData;

namespace {

// A photo-like picture: smooth colour with noise, so the PNG is about as large as a real one.
Bytes Photo(int width, int height, unsigned seed) {
    // The generator's sequence is fixed by the standard, so a seed gives the same picture on every
    // run.
    std::mt19937 random(seed);
    Engine::Render::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned noise = random() % 24;
            // One noise value from 0 to 23 goes into all three channels. The mask wraps sums above
            // 255: at the right edge 254 + 23 = 277 becomes 21.
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>((x * 255 / width + noise) & 0xFF),
                            static_cast<std::uint8_t>((y * 255 / height + noise) & 0xFF),
                            static_cast<std::uint8_t>(((x + y) / 8 + noise) & 0xFF), 255});
        }
    return Engine::Render::PngCodec::Encode(image);
}

const std::string& CardText() {
    static const std::string text = [] {
        NameCardBinaryData card;
        card.binary = Photo(1364, 868, 1);
        // Taken from the encoded bytes, so it has to follow the assignment of binary.
        card.size = static_cast<std::int64_t>(card.binary.size());
        return NameCardBinaryData::WriteRecordText(card);
    }();
    return text;
}

const std::string& CanvasText() {
    static const std::string text = [] {
        NameCardSaveData canvas("キャンバスA", {}, {}, Photo(500, 303, 2), Photo(500, 303, 3), nullptr);
        for (unsigned i = 0; i < 2; ++i) {
            auto photo = std::make_shared<NameCardSaveData::UniqueData>();
            photo->key = "raw_texture_" + std::to_string(i);
            // Seeds 10 and 11 differ from those of the two smaller pictures above, so no image
            // repeats another.
            photo->data = Photo(1024, 1024, 10 + i);
            canvas.uniqueData.push_back(photo);
        }
        for (int i = 0; i < 12; ++i) {
            NameCardObjectSerializeData object;
            object.localPosition = {100.5f * i, -40.25f, 0};
            object.dataArray = {
                NameCardObjectSerializeData::Data::Create("type", "TextObject"),
                NameCardObjectSerializeData::Data::Create("text_string", "プロデューサー名刺"),
                NameCardObjectSerializeData::Data::Create("bg_alpha", 0.5f),
                NameCardObjectSerializeData::Data::Create("object_ref_key", std::int64_t{638400000000} + i)};
            canvas.nameCardCanvasData->sideADataArr.push_back(object.ToJson());
        }
        return NameCardSaveData::WriteRecordText(canvas);
    }();
    return text;
}

// The span only points into the text, which must outlive it; the strings used here are static.
std::span<const std::uint8_t> Span(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

template <class Record>
void Read(benchmark::State& state, const std::string& text) {
    // The record is a temporary, so releasing it is timed as well, just as Parse times releasing
    // its value.
    for (auto _ : state) benchmark::DoNotOptimize(Record::ReadRecordText(Span(text)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
template <class Record>
void Write(benchmark::State& state, const std::string& text) {
    // Read once before the loop, so only the writing is timed.
    auto record = Record::ReadRecordText(Span(text));
    for (auto _ : state) benchmark::DoNotOptimize(Record::WriteRecordText(*record));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
void Parse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
void Dump(benchmark::State& state, const std::string& text) {
    const auto value = nlohmann::json::parse(text);
    for (auto _ : state) benchmark::DoNotOptimize(value.dump());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void CardRead(benchmark::State& s) { Read<NameCardBinaryData>(s, CardText()); }
void CardWrite(benchmark::State& s) { Write<NameCardBinaryData>(s, CardText()); }
void CardNlohmannParse(benchmark::State& s) { Parse(s, CardText()); }
void CardNlohmannDump(benchmark::State& s) { Dump(s, CardText()); }
void CanvasRead(benchmark::State& s) { Read<NameCardSaveData>(s, CanvasText()); }
void CanvasWrite(benchmark::State& s) { Write<NameCardSaveData>(s, CanvasText()); }
void CanvasNlohmannParse(benchmark::State& s) { Parse(s, CanvasText()); }
void CanvasNlohmannDump(benchmark::State& s) { Dump(s, CanvasText()); }
BENCHMARK(CardRead)->Unit(benchmark::kMillisecond);
BENCHMARK(CardWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(CardNlohmannParse)->Unit(benchmark::kMillisecond);
BENCHMARK(CardNlohmannDump)->Unit(benchmark::kMillisecond);
BENCHMARK(CanvasRead)->Unit(benchmark::kMillisecond);
BENCHMARK(CanvasWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(CanvasNlohmannParse)->Unit(benchmark::kMillisecond);
BENCHMARK(CanvasNlohmannDump)->Unit(benchmark::kMillisecond);

// Peak live heap while `work` runs, plus what is alive before it (the text or the record).
template <class F>
std::size_t PeakOf(F&& work) {
    // Starting the peak at the current level forgets earlier, higher peaks, and the result is
    // never below what was already live. The counters cover all threads, so nothing else should be
    // allocating meanwhile.
    const std::size_t before = g_live.load();
    g_peak.store(before);
    work();
    return g_peak.load();
}

template <class Record>
void ReportMemory(const char* name, const std::string& text) {
    const double file = static_cast<double>(text.size());
    // The text is already live here, so it is part of the base and drops out of the differences
    // below.
    const std::size_t base = g_live.load();
    const std::size_t readPeak = PeakOf([&] { benchmark::DoNotOptimize(Record::ReadRecordText(Span(text))); }) - base;
    auto record = Record::ReadRecordText(Span(text));
    const std::size_t withRecord = g_live.load();
    // Adds the growth during the write to the size of the record being written. With a base of 10
    // MB, 14 MB with the record and a peak of 20 MB, that is 6 + 4 = 10 MB.
    const std::size_t writePeak =
        PeakOf([&] { benchmark::DoNotOptimize(Record::WriteRecordText(*record)); }) - withRecord + (withRecord - base);
    const std::size_t plainPeak = PeakOf([&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); }) - base;
    // The text being read is in memory during a read.
    const double readRatio = (readPeak + file) / file;
    // The written text is allocated within the measured work, so unlike the read this needs no
    // file size added.
    const double writeRatio = writePeak / file;
    std::printf("%s: file %.1f MB; peak heap: read %.2f x file, write %.2f x file (nlohmann parse %.2f x file)\n", name,
                file / 1e6, readRatio, writeRatio, (plainPeak + file) / file);
    Bench::Check(std::string(name) + " read peak / file size", readRatio, "< 4", readRatio < 4);
    Bench::Check(std::string(name) + " write peak / file size", writeRatio, "< 4", writeRatio < 4);
}

} // namespace

int main(int argc, char** argv) {
    // Both texts are made before the first benchmark, so the cost of encoding their pictures falls
    // in none of them.
    CardText();
    CanvasText();
    return Bench::Main(argc, argv, [] {
        for (const char* kind : {"Card", "Canvas"}) {
            const std::string k = kind;
            // The names are put together from the kind and the operation, as in CardRead, and must
            // match the registered functions.
            auto read = Bench::Median({k + "Read", ""}), write = Bench::Median({k + "Write", ""});
            auto parse = Bench::Median({k + "NlohmannParse", ""}), dump = Bench::Median({k + "NlohmannDump", ""});
            // A median can be absent, in which case the speed check for this kind is passed over;
            // the last condition keeps the division below from a zero.
            if (read && write && parse && dump && *read + *write > 0) {
                // The sums are compared, so a fast read can make up for a slow write: 30 + 10
                // against 6 + 4 gives 4 and meets the goal.
                const double speedup = (*parse + *dump) / (*read + *write);
                Bench::Check(k + ": nlohmann parse + dump / codec read + write", speedup, ">= 3", speedup >= 3);
            }
        }
        ReportMemory<NameCardBinaryData>("card", CardText());
        ReportMemory<NameCardSaveData>("canvas", CanvasText());
    });
}
