/*
 * Encrypts and decrypts with the Rijndael cipher for keys and blocks of 16, 24 or 32 bytes; with a
 * 16-byte block this is AES. The constructor expands the key into one round key per round plus an
 * initial one, and the block methods apply them in order or in reverse, changing the caller's
 * buffer in place. The CBC methods add chaining and padding on top, working on a copy of their
 * input. After construction the object is only read by these methods, and the substitution tables
 * are shared by all instances.
 */
#include "engine/io/Rijndael.h"

#include <algorithm>
#include <cstring>

namespace Engine::Io {

namespace {

// Doubles a field element of GF(2^8). When the top bit is shifted out, the result is reduced by
// the field polynomial 0x11B: 0x80 becomes 0x100 and then 0x1B.
std::uint8_t XTime(std::uint8_t x) { return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0x00)); }

// Shift-and-add multiplication in which addition is XOR. Multiply(3, 7) adds 3, 6 and 12, giving 3
// ^ 6 ^ 12 = 9. It stops once b has no bits left, so after at most eight steps.
std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t result = 0;
    while (b) {
        if (b & 1) result ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return result;
}

struct Boxes {
    std::array<std::uint8_t, 256> sbox{};
    std::array<std::uint8_t, 256> inverse{};
    Boxes() {
        // Multiplicative inverse in GF(2^8), then the affine map.
        for (int i = 0; i < 256; ++i) {
            // Zero has no inverse and is mapped to zero, which gives sbox[0] = 0x63.
            std::uint8_t inv = 0;
            if (i != 0)
                for (int j = 1; j < 256; ++j)
                    if (Multiply(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j)) == 1) {
                        inv = static_cast<std::uint8_t>(j);
                        break;
                    }
            std::uint8_t s = inv;
            std::uint8_t x = inv;
            // XORs the inverse with its left rotations by 1 to 4 bits. For i = 1 the inverse is 1,
            // so s = 1 ^ 2 ^ 4 ^ 8 ^ 16 = 0x1F, and 0x1F ^ 0x63 = 0x7C.
            for (int k = 0; k < 4; ++k) {
                x = static_cast<std::uint8_t>((x << 1) | (x >> 7));
                s ^= x;
            }
            s ^= 0x63;
            sbox[static_cast<std::size_t>(i)] = s;
            // The mapping is one-to-one, so this fills all 256 entries of the inverse table by the
            // end of the loop.
            inverse[s] = static_cast<std::uint8_t>(i);
        }
    }
};

const Boxes& Tables() {
    // Built on first use and then kept. Initialisation of a local static is thread-safe, so
    // concurrent first calls wait for a single build.
    static const Boxes boxes;
    return boxes;
}

// Row shift offsets by block length (columns 4, 6 or 8).
std::array<std::size_t, 4> Shifts(std::size_t nb) {
    if (nb == 8) return {0, 1, 3, 4};
    return {0, 1, 2, 3};
}

bool ValidSize(std::size_t bytes) { return bytes == 16 || bytes == 24 || bytes == 32; }

} // namespace

Rijndael::Rijndael(std::span<const std::uint8_t> key, std::size_t blockBytes) {
    if (!ValidSize(key.size()) || !ValidSize(blockBytes))
        throw std::invalid_argument("Rijndael: key and block must be 16, 24 or 32 bytes");
    const auto& t = Tables();
    _nb = blockBytes / 4;
    std::size_t nk = key.size() / 4;
    // The larger of key and block sets the number of rounds. A 16-byte key and block give 10
    // rounds and 44 words; a 16-byte key with a 32-byte block gives 14 rounds and 120 words.
    _nr = std::max(_nb, nk) + 6;
    std::size_t words = _nb * (_nr + 1);
    _roundKeys.assign(words * 4, 0);
    std::memcpy(_roundKeys.data(), key.data(), key.size());
    std::uint8_t rcon = 1;
    for (std::size_t i = nk; i < words; ++i) {
        std::uint8_t temp[4];
        std::memcpy(temp, &_roundKeys[(i - 1) * 4], 4);
        if (i % nk == 0) {
            // The word is rotated by one byte while it is substituted. The first byte is saved
            // because temp[0] is overwritten before temp[3] needs it.
            std::uint8_t first = temp[0];
            temp[0] = static_cast<std::uint8_t>(t.sbox[temp[1]] ^ rcon);
            temp[1] = t.sbox[temp[2]];
            temp[2] = t.sbox[temp[3]];
            temp[3] = t.sbox[first];
            // Doubling in the field rather than with a plain shift keeps the constant non-zero
            // after 0x80, where it continues with 0x1B. Large blocks with short keys need many
            // such steps.
            rcon = XTime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            for (auto& b : temp) b = t.sbox[b];
        }
        // Each new word combines the word nk places back with temp, so the words must be made in
        // ascending order.
        for (std::size_t b = 0; b < 4; ++b)
            _roundKeys[i * 4 + b] = static_cast<std::uint8_t>(_roundKeys[(i - nk) * 4 + b] ^ temp[b]);
    }
}

// XOR undoes itself, so encryption and decryption share this step. The round must be in 0.._nr.
void Rijndael::AddRoundKey(std::uint8_t* state, std::size_t round) const {
    const std::uint8_t* key = &_roundKeys[round * _nb * 4];
    for (std::size_t i = 0; i < _nb * 4; ++i) state[i] ^= key[i];
}

void Rijndael::EncryptBlock(std::span<std::uint8_t> block) const {
    if (block.size() != blockSize()) throw std::invalid_argument("Rijndael: wrong block length");
    const auto& t = Tables();
    const auto shifts = Shifts(_nb);
    std::uint8_t* s = block.data(); // byte (row r, column c) at s[c * 4 + r]
    std::uint8_t tmp[32];
    AddRoundKey(s, 0);
    for (std::size_t round = 1; round <= _nr; ++round) {
        for (std::size_t i = 0; i < _nb * 4; ++i) s[i] = t.sbox[s[i]];
        for (std::size_t r = 1; r < 4; ++r) {
            // Row r moves left by shifts[r] columns. With four columns and r = 1, column 3 takes
            // the byte from column 0. A temporary row is needed because the sources would
            // otherwise be overwritten while still in use.
            for (std::size_t c = 0; c < _nb; ++c) tmp[c] = s[((c + shifts[r]) % _nb) * 4 + r];
            for (std::size_t c = 0; c < _nb; ++c) s[c * 4 + r] = tmp[c];
        }
        // The last round leaves out the column mixing; DecryptBlock skips its counterpart in the
        // matching round.
        if (round != _nr) {
            for (std::size_t c = 0; c < _nb; ++c) {
                std::uint8_t* col = s + c * 4;
                // All four old bytes feed each new one, so they are copied before the column is
                // overwritten. XTime(a1) ^ a1 is a1 times 3, giving the row factors 2, 3, 1, 1.
                std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                col[0] = static_cast<std::uint8_t>(XTime(a0) ^ XTime(a1) ^ a1 ^ a2 ^ a3);
                col[1] = static_cast<std::uint8_t>(a0 ^ XTime(a1) ^ XTime(a2) ^ a2 ^ a3);
                col[2] = static_cast<std::uint8_t>(a0 ^ a1 ^ XTime(a2) ^ XTime(a3) ^ a3);
                col[3] = static_cast<std::uint8_t>(XTime(a0) ^ a0 ^ a1 ^ a2 ^ XTime(a3));
            }
        }
        AddRoundKey(s, round);
    }
}

// Undoes EncryptBlock step by step in reverse: round key, column mixing, row shift, substitution.
// Changing the order of steps in one method requires the mirrored change in the other.
void Rijndael::DecryptBlock(std::span<std::uint8_t> block) const {
    if (block.size() != blockSize()) throw std::invalid_argument("Rijndael: wrong block length");
    const auto& t = Tables();
    const auto shifts = Shifts(_nb);
    std::uint8_t* s = block.data();
    std::uint8_t tmp[32];
    for (std::size_t round = _nr; round >= 1; --round) {
        AddRoundKey(s, round);
        if (round != _nr) {
            for (std::size_t c = 0; c < _nb; ++c) {
                std::uint8_t* col = s + c * 4;
                std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                // The factors 14, 11, 13 and 9 form the inverse of the matrix with 2, 3, 1 and 1
                // used for encryption.
                col[0] =
                    static_cast<std::uint8_t>(Multiply(a0, 14) ^ Multiply(a1, 11) ^ Multiply(a2, 13) ^ Multiply(a3, 9));
                col[1] =
                    static_cast<std::uint8_t>(Multiply(a0, 9) ^ Multiply(a1, 14) ^ Multiply(a2, 11) ^ Multiply(a3, 13));
                col[2] =
                    static_cast<std::uint8_t>(Multiply(a0, 13) ^ Multiply(a1, 9) ^ Multiply(a2, 14) ^ Multiply(a3, 11));
                col[3] =
                    static_cast<std::uint8_t>(Multiply(a0, 11) ^ Multiply(a1, 13) ^ Multiply(a2, 9) ^ Multiply(a3, 14));
            }
        }
        for (std::size_t r = 1; r < 4; ++r) {
            // The same offsets as in encryption, but applied to the destination instead of the
            // source, which moves the row back to the right.
            for (std::size_t c = 0; c < _nb; ++c) tmp[(c + shifts[r]) % _nb] = s[c * 4 + r];
            for (std::size_t c = 0; c < _nb; ++c) s[c * 4 + r] = tmp[c];
        }
        for (std::size_t i = 0; i < _nb * 4; ++i) s[i] = t.inverse[s[i]];
    }
    AddRoundKey(s, 0);
}

std::vector<std::uint8_t> Rijndael::EncryptCbc(std::span<const std::uint8_t> iv,
                                               std::span<const std::uint8_t> plain) const {
    const std::size_t n = blockSize();
    if (iv.size() != n) throw std::invalid_argument("Rijndael: the vector must be one block");
    const auto pad = static_cast<std::uint8_t>(n - plain.size() % n); // 1..32
    // The buffer starts out filled with the padding value and the plain text is copied over its
    // front, leaving the padding at the end. With 16-byte blocks, 5 bytes get 11 bytes of padding
    // and 16 bytes get a whole extra block, so the padding can always be removed unambiguously.
    std::vector<std::uint8_t> out(plain.size() + pad, pad);
    std::copy(plain.begin(), plain.end(), out.begin());
    std::vector<std::uint8_t> chain(iv.begin(), iv.end());
    for (std::size_t offset = 0; offset < out.size(); offset += n) {
        // Each block is mixed with the previous cipher block, or with iv for the first one, before
        // it is encrypted. The result does not contain iv; the caller must keep it for decryption.
        for (std::size_t i = 0; i < n; ++i) out[offset + i] ^= chain[i];
        EncryptBlock(std::span(out.data() + offset, n));
        std::copy_n(out.begin() + static_cast<std::ptrdiff_t>(offset), n, chain.begin());
    }
    return out;
}

std::vector<std::uint8_t> Rijndael::DecryptCbc(std::span<const std::uint8_t> iv,
                                               std::span<const std::uint8_t> cipher) const {
    const std::size_t n = blockSize();
    if (iv.size() != n) throw std::invalid_argument("Rijndael: the vector must be one block");
    // Padding makes even an empty plain text one block long, so empty input cannot come from
    // EncryptCbc. Bad data throws runtime_error, whereas a wrong iv length is a caller error and
    // throws invalid_argument.
    if (cipher.empty() || cipher.size() % n != 0)
        throw std::runtime_error("Rijndael: the data is not a whole number of blocks");
    std::vector<std::uint8_t> out(cipher.begin(), cipher.end());
    std::vector<std::uint8_t> chain(iv.begin(), iv.end());
    std::vector<std::uint8_t> next(n);
    for (std::size_t offset = 0; offset < out.size(); offset += n) {
        // The cipher block is saved before it is decrypted in place, because the next block is
        // chained to it. The swap then makes it the chain value without another copy.
        std::copy_n(out.begin() + static_cast<std::ptrdiff_t>(offset), n, next.begin());
        DecryptBlock(std::span(out.data() + offset, n));
        for (std::size_t i = 0; i < n; ++i) out[offset + i] ^= chain[i];
        chain.swap(next);
    }
    std::uint8_t pad = out.back();
    // The bound also keeps the subtraction below from wrapping, since the output holds at least n
    // bytes. Removing a full block of padding may leave an empty result.
    if (pad == 0 || pad > n) throw std::runtime_error("Rijndael: bad padding");
    for (std::size_t i = out.size() - pad; i < out.size(); ++i)
        if (out[i] != pad) throw std::runtime_error("Rijndael: bad padding");
    out.resize(out.size() - pad);
    return out;
}

} // namespace Engine::Io
