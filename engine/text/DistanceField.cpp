#include "engine/text/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Up to this reach the row pass looks at the window around each pixel, which is cheaper than
// building the envelope.
constexpr int kWindowedReach = 24;

// One row: out[q] = min over p of (q - p)^2 + f[p], for the finite f only; beyond limit, far.
void Envelope(const float* f, int n, float* out, float limit, int* v, float* z) {
    int k = -1;
    for (int q = 0; q < n; ++q) {
        if (f[q] >= DistanceField::kFar) continue;
        const float fq = f[q] + float(q) * float(q);
        float s = 0;
        while (k >= 0) {
            const int p = v[k];
            s = (fq - (f[p] + float(p) * float(p))) / float(2 * (q - p));
            if (s > z[k]) break;
            --k;
        }
        ++k;
        v[k] = q;
        z[k] = k == 0 ? -std::numeric_limits<float>::infinity() : s;
        z[k + 1] = std::numeric_limits<float>::infinity();
    }
    if (k < 0) {
        std::fill(out, out + n, DistanceField::kFar);
        return;
    }
    int j = 0;
    for (int q = 0; q < n; ++q) {
        while (z[j + 1] < float(q)) ++j;
        const int p = v[j];
        const float d = float(q - p) * float(q - p) + f[p];
        out[q] = d > limit ? DistanceField::kFar : d;
    }
}

struct Scratch {
    std::vector<std::uint16_t> column;
    std::vector<float> f, z;
    std::vector<int> v;
    std::vector<float> other;
};

Scratch& Buffers() {
    thread_local Scratch scratch;
    return scratch;
}

} // namespace

void DistanceField::Squared(std::span<const std::uint8_t> coverage, int width, int height, std::uint8_t threshold,
                            bool inside, float reach, std::vector<float>& out) {
    const std::size_t n = static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height));
    out.resize(n);
    if (n == 0 || coverage.size() < n) {
        std::fill(out.begin(), out.end(), kFar);
        return;
    }
    Scratch& s = Buffers();
    // Column pass: vertical distance to the nearest set pixel, capped just past the reach (a
    // pixel within the reach has its nearest set pixel within the reach vertically too).
    const auto cap = static_cast<std::uint16_t>(std::min(std::ceil(std::max(0.0f, reach)) + 1.0f, 30000.0f));
    s.column.resize(n);
    std::uint16_t* column = s.column.data();
    const std::uint8_t* cov = coverage.data();
    const std::uint8_t set = inside ? 1 : 0;
    for (int x = 0; x < width; ++x) column[x] = std::uint8_t(cov[x] >= threshold) == set ? 0 : cap;
    for (int y = 1; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::uint16_t above = static_cast<std::uint16_t>(std::min<int>(cap, column[row - width + x] + 1));
            column[row + x] = std::uint8_t(cov[row + x] >= threshold) == set ? 0 : above;
        }
    }
    for (int y = height - 2; y >= 0; --y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            column[row + x] =
                std::min<std::uint16_t>(column[row + x], static_cast<std::uint16_t>(column[row + width + x] + 1));
    }
    // Row pass over the squared column distances: for a short reach the window of the reach
    // around each pixel (all it can take its minimum from), else the lower envelope.
    const float limit = reach * reach;
    const int window = static_cast<int>(cap) - 1;
    if (window <= kWindowedReach) {
        s.f.assign(static_cast<std::size_t>(width + 2 * window), kFar);
        for (int y = 0; y < height; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * width;
            float* __restrict padded = s.f.data() + window;
            const std::uint16_t* __restrict columnRow = column + row;
            std::uint16_t nearest = cap;
            for (int x = 0; x < width; ++x) nearest = std::min(nearest, columnRow[x]);
            float* __restrict o = out.data() + row;
            if (nearest >= cap) {
                std::fill(o, o + width, kFar);
                continue;
            }
            for (int x = 0; x < width; ++x) {
                const float c = float(columnRow[x]);
                padded[x] = columnRow[x] >= cap ? kFar : c * c;
            }
            std::copy_n(padded, width, o);
            for (int dx = 1; dx <= window; ++dx) {
                const float w = float(dx) * float(dx);
                const float* left = padded - dx;
                const float* right = padded + dx;
                for (int x = 0; x < width; ++x) o[x] = std::min(o[x], std::min(left[x], right[x]) + w);
            }
            for (int x = 0; x < width; ++x) o[x] = o[x] > limit ? kFar : o[x];
        }
        return;
    }
    s.f.resize(static_cast<std::size_t>(width));
    s.v.resize(static_cast<std::size_t>(width) + 1);
    s.z.resize(static_cast<std::size_t>(width) + 2);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        bool any = false;
        for (int x = 0; x < width; ++x) {
            const std::uint16_t c = column[row + x];
            s.f[static_cast<std::size_t>(x)] = c >= cap ? kFar : float(c) * float(c);
            any = any || c < cap;
        }
        if (any)
            Envelope(s.f.data(), width, out.data() + row, limit, s.v.data(), s.z.data());
        else
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(row),
                      out.begin() + static_cast<std::ptrdiff_t>(row) + width, kFar);
    }
}

void DistanceField::Signed(std::span<const std::uint8_t> coverage, int width, int height, float reach, bool withInside,
                           std::vector<float>& out) {
    constexpr std::uint8_t kHalf = 128;
    Squared(coverage, width, height, kHalf, true, reach + 1, out);
    std::vector<float>& insideDistances = Buffers().other;
    if (withInside) Squared(coverage, width, height, kHalf, false, reach + 1, insideDistances);
    const std::size_t n = out.size();
    if (!withInside) {
        float* __restrict d = out.data();
        const std::uint8_t* __restrict cov = coverage.data();
        for (std::size_t i = 0; i < n; ++i) {
            const float c = cov[i];
            // Far pixels keep a distance past any reach (the root of kFar).
            const float outside = std::sqrt(d[i]) - 0.5f;
            // Partly covered pixels hold the edge within them; covered ones are inside.
            const float whole = c >= float(kHalf) ? -0.5f : outside;
            d[i] = (c > 0.0f) & (c < 255.0f) ? 0.5f - c * (1.0f / 255.0f) : whole;
        }
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t c = coverage[i];
        if (c > 0 && c < 255) {
            out[i] = 0.5f - c / 255.0f; // an edge pixel: the edge lies inside it
        } else if (c >= kHalf) {
            out[i] = insideDistances[i] < kFar ? 0.5f - std::sqrt(insideDistances[i]) : -kFar;
        } else {
            out[i] = out[i] < kFar ? std::sqrt(out[i]) - 0.5f : kFar;
        }
    }
}

} // namespace Engine
