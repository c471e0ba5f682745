#include "engine/text/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// One row: out[q] = min over p of (q - p)^2 + f[p], for the finite f only.
void Envelope(const float* f, int n, float* out, float limit, std::vector<int>& v, std::vector<float>& z) {
    int k = -1;
    for (int q = 0; q < n; ++q) {
        if (f[q] >= DistanceField::kFar) continue;
        const float fq = f[q] + float(q) * float(q);
        float s = 0;
        while (k >= 0) {
            const int p = v[static_cast<std::size_t>(k)];
            s = (fq - (f[p] + float(p) * float(p))) / float(2 * (q - p));
            if (s > z[static_cast<std::size_t>(k)]) break;
            --k;
        }
        ++k;
        v[static_cast<std::size_t>(k)] = q;
        z[static_cast<std::size_t>(k)] = k == 0 ? -std::numeric_limits<float>::infinity() : s;
        z[static_cast<std::size_t>(k) + 1] = std::numeric_limits<float>::infinity();
    }
    if (k < 0) {
        std::fill(out, out + n, DistanceField::kFar);
        return;
    }
    int j = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<std::size_t>(j) + 1] < float(q)) ++j;
        const int p = v[static_cast<std::size_t>(j)];
        const float d = float(q - p) * float(q - p) + f[p];
        out[q] = d > limit ? DistanceField::kFar : d;
    }
}

} // namespace

void DistanceField::Squared(std::span<const std::uint8_t> coverage, int width, int height, std::uint8_t threshold,
                            bool inside, float reach, std::vector<float>& out) {
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    out.assign(n, kFar);
    if (n == 0 || coverage.size() < n) return;
    // Column pass: vertical distance to the nearest set pixel, capped just past the reach (a
    // pixel within the reach has its nearest set pixel within the reach vertically too).
    const int cap = static_cast<int>(std::min(std::ceil(std::max(0.0f, reach)) + 1.0f, 30000.0f));
    std::vector<int> column(n);
    const auto isSet = [&](std::size_t i) { return (coverage[i] >= threshold) == inside; };
    for (int x = 0; x < width; ++x) column[static_cast<std::size_t>(x)] = isSet(static_cast<std::size_t>(x)) ? 0 : cap;
    for (int y = 1; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::size_t i = row + x;
            column[i] = isSet(i) ? 0 : std::min(cap, column[i - width] + 1);
        }
    }
    for (int y = height - 2; y >= 0; --y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::size_t i = row + x;
            column[i] = std::min(column[i], column[i + width] + 1);
        }
    }
    // Row pass over the squared column distances.
    std::vector<float> f(static_cast<std::size_t>(width));
    std::vector<int> v(static_cast<std::size_t>(width) + 1);
    std::vector<float> z(static_cast<std::size_t>(width) + 2);
    const float limit = reach * reach;
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        bool any = false;
        for (int x = 0; x < width; ++x) {
            const int c = column[row + x];
            f[static_cast<std::size_t>(x)] = c >= cap ? kFar : float(c) * float(c);
            any = any || c < cap;
        }
        if (any) Envelope(f.data(), width, out.data() + row, limit, v, z);
    }
}

void DistanceField::Signed(std::span<const std::uint8_t> coverage, int width, int height, float reach, bool withInside,
                           std::vector<float>& out) {
    constexpr std::uint8_t kHalf = 128;
    std::vector<float> outside;
    Squared(coverage, width, height, kHalf, true, reach + 1, outside);
    std::vector<float> insideDistances;
    if (withInside) Squared(coverage, width, height, kHalf, false, reach + 1, insideDistances);
    const std::size_t n = outside.size();
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t c = coverage[i];
        if (c > 0 && c < 255) {
            out[i] = 0.5f - c / 255.0f; // an edge pixel: the edge lies inside it
        } else if (c >= kHalf) {
            out[i] = withInside && insideDistances[i] < kFar ? 0.5f - std::sqrt(insideDistances[i])
                                                             : (withInside ? -kFar : -0.5f);
        } else {
            out[i] = outside[i] < kFar ? std::sqrt(outside[i]) - 0.5f : kFar;
        }
    }
}

} // namespace Engine
