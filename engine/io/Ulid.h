#pragma once
// Sortable 128-bit identifiers: 48-bit unix milliseconds then 80 random bits, written as 26
// upper-case Crockford Base32 characters.

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine::Io {

class Ulid {
public:
    static constexpr std::size_t TextLength = 26;

    constexpr Ulid() = default;
    explicit constexpr Ulid(const std::array<std::uint8_t, 16>& bytes) : _bytes(bytes) {}

    // A new id from the process-wide generator (monotonic within a millisecond, thread-safe).
    static Ulid NewUlid();
    // Accepts the 26-character form in either case; nullopt for any other length, a character
    // outside the alphabet or a value above 128 bits.
    static std::optional<Ulid> Parse(std::string_view text);

    std::string ToString() const;
    std::uint64_t timestampMilliseconds() const;
    const std::array<std::uint8_t, 16>& bytes() const { return _bytes; }

    friend constexpr bool operator==(const Ulid&, const Ulid&) = default;
    friend constexpr auto operator<=>(const Ulid&, const Ulid&) = default;

private:
    std::array<std::uint8_t, 16> _bytes{};
};

// Makes ids from an injectable clock and random source. Ids made in the same millisecond (or
// when the clock steps back) keep the last timestamp and increase the random part by one, so
// they sort in the order they were made.
class UlidGenerator {
public:
    using Clock = std::function<std::uint64_t()>; // unix milliseconds
    using RandomSource = std::function<void(std::span<std::uint8_t>)>;

    UlidGenerator(); // system clock, std::random_device
    UlidGenerator(Clock clock, RandomSource random);

    // Throws std::overflow_error when the random part of one millisecond is used up.
    Ulid Next();

private:
    Clock _clock;
    RandomSource _random;
    std::mutex _mutex;
    std::uint64_t _lastTime = 0;
    std::array<std::uint8_t, 10> _lastRandom{};
    bool _hasLast = false;
};

} // namespace Engine::Io
