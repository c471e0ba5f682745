/*
 * Turns clock time and random bytes into 16-byte ids, and converts them to and from text. NewUlid
 * hands over to one generator shared by the process, whose Next builds the bytes from the last
 * timestamp and random part, held under a mutex. The time goes first with its high byte leading,
 * so comparing the bytes, or the text, orders ids by time.
 */
#include "engine/io/Ulid.h"

#include <chrono>
#include <random>
#include <stdexcept>

namespace Engine::Io {

namespace {

constexpr char Alphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// Gives the digit's value from 0 to 31, or -1. I, L, O and U are not in the alphabet and fail
// instead of being read as similar digits.
int DecodeChar(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (int i = 0; i < 32; ++i)
        if (Alphabet[i] == c) return i;
    return -1;
}

std::uint64_t SystemMilliseconds() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void DeviceRandom(std::span<std::uint8_t> out) {
    // One device per thread, since separate generators do not share a mutex.
    thread_local std::random_device device;
    for (auto& b : out) b = static_cast<std::uint8_t>(device());
}

UlidGenerator& ProcessGenerator() {
    static UlidGenerator generator;
    return generator;
}

} // namespace

Ulid Ulid::NewUlid() { return ProcessGenerator().Next(); }

std::string Ulid::ToString() const {
    // 128 bits as 26 five-bit groups; the first group holds only the top 3 bits.
    std::string text(TextLength, '0');
    unsigned __int128 value = 0;
    for (auto b : _bytes) value = (value << 8) | b;
    for (std::size_t i = TextLength; i-- > 0;) {
        text[i] = Alphabet[static_cast<unsigned>(value & 31)];
        value >>= 5;
    }
    return text;
}

std::optional<Ulid> Ulid::Parse(std::string_view text) {
    if (text.size() != TextLength) return std::nullopt;
    unsigned __int128 value = 0;
    for (std::size_t i = 0; i < TextLength; ++i) {
        int digit = DecodeChar(text[i]);
        // 26 digits carry 130 bits, so a first digit above 7 would push bits out of the 128-bit
        // value.
        if (digit < 0 || (i == 0 && digit > 7)) return std::nullopt;
        value = (value << 5) | static_cast<unsigned>(digit);
    }
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 16; i-- > 0;) {
        bytes[i] = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
    return Ulid(bytes);
}

std::uint64_t Ulid::timestampMilliseconds() const {
    std::uint64_t ms = 0;
    for (int i = 0; i < 6; ++i) ms = (ms << 8) | _bytes[i];
    return ms;
}

UlidGenerator::UlidGenerator() : UlidGenerator(SystemMilliseconds, DeviceRandom) {}

UlidGenerator::UlidGenerator(Clock clock, RandomSource random) : _clock(std::move(clock)), _random(std::move(random)) {}

Ulid UlidGenerator::Next() {
    std::lock_guard lock(_mutex);
    std::uint64_t now = _clock() & 0xFFFF'FFFF'FFFFull;
    if (_hasLast && now <= _lastTime) {
        // Same millisecond or a clock that stepped back: keep the order by counting up.
        bool exhausted = true;
        for (auto b : _lastRandom) exhausted = exhausted && b == 0xFF;
        if (exhausted) throw std::overflow_error("Ulid: random part of one millisecond exhausted");
        // Adds one to a big-endian number, carrying while a byte wraps: 01 FF becomes 02 00. The
        // check above keeps a full run of FF from wrapping to zero.
        for (int i = 9; i >= 0 && ++_lastRandom[i] == 0; --i) {}
    } else {
        _random(_lastRandom);
        _lastTime = now;
        _hasLast = true;
    }
    std::array<std::uint8_t, 16> bytes{};
    for (int i = 0; i < 6; ++i) bytes[i] = static_cast<std::uint8_t>(_lastTime >> (8 * (5 - i)));
    for (int i = 0; i < 10; ++i) bytes[6 + i] = _lastRandom[i];
    return Ulid(bytes);
}

} // namespace Engine::Io
