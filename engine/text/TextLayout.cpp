#include "engine/text/TextLayout.h"

#include "engine/text/DistanceField.h"
#include "engine/text/TextLayoutCache.h"

#include <hb.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace Engine {

namespace {

constexpr double kPangoScale = PANGO_SCALE;
constexpr double kMinSize = 0.5;
constexpr double kFitSlack = 0.01; // rounding of pango units when a size is checked against a box

int Units(double px) { return static_cast<int>(std::lround(px * PANGO_SCALE)); }

guint16 Channel(double v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

double Finite(double v, double fallback = 0) { return std::isfinite(v) ? v : fallback; }

double ClampSize(double size) { return std::clamp(Finite(size, kMinSize), kMinSize, RichTextMarkup::kMaxSize); }

double Clamp01(double v) { return std::clamp(Finite(v), 0.0, 1.0); }

void Insert(PangoAttrList* list, PangoAttribute* attr, std::size_t begin, std::size_t end) {
    attr->start_index = static_cast<guint>(begin);
    attr->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attr);
}

// Style fields that move glyphs at a given size (what the reference measurement depends on).
bool MeasuresDiffer(const TextStyle& a, const TextStyle& b) {
    return a.family != b.family || a.bold != b.bold || a.italic != b.italic || a.superscript != b.superscript ||
           a.subscript != b.subscript || a.characterSpacing != b.characterSpacing || a.wordSpacing != b.wordSpacing ||
           a.lineSpacing != b.lineSpacing || a.underline != b.underline || a.strikethrough != b.strikethrough;
}

// Style fields that change the size used or where lines go, but not the glyphs' own measures.
bool FitDiffers(const TextStyle& a, const TextStyle& b) {
    return a.fontSize != b.fontSize || a.autoSize != b.autoSize || a.minFontSize != b.minFontSize ||
           a.maxFontSize != b.maxFontSize || !(a.margins == b.margins) || a.wrap != b.wrap ||
           a.overflow != b.overflow || a.horizontal != b.horizontal || a.vertical != b.vertical;
}

TextColor Multiply(TextColor a, TextColor b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct DeviceRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // half-open
    int width() const { return std::max(0, x1 - x0); }
    int height() const { return std::max(0, y1 - y0); }
    bool empty() const { return width() == 0 || height() == 0; }
};

DeviceRect Intersect(DeviceRect a, DeviceRect b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

DeviceRect Union(DeviceRect a, DeviceRect b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Device-pixel bounds of a box-space rectangle grown by `pad` device pixels; empty when the
// numbers are not finite or leave the range a buffer could ever be (2^24 px).
DeviceRect DeviceBounds(const cairo_matrix_t& m, const TextRect& r, double pad) {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const double xs[2] = {r.x, r.x + r.width}, ys[2] = {r.y, r.y + r.height};
    for (double x : xs)
        for (double y : ys) {
            double dx = x, dy = y;
            cairo_matrix_transform_point(&m, &dx, &dy);
            minX = std::min(minX, dx);
            maxX = std::max(maxX, dx);
            minY = std::min(minY, dy);
            maxY = std::max(maxY, dy);
        }
    static constexpr double kLimit = 1 << 24;
    minX -= pad;
    minY -= pad;
    maxX += pad;
    maxY += pad;
    if (!std::isfinite(minX + minY + maxX + maxY)) return {};
    const auto clampCoord = [](double v) { return std::clamp(v, -kLimit, kLimit); };
    return {int(std::floor(clampCoord(minX))), int(std::floor(clampCoord(minY))), int(std::ceil(clampCoord(maxX))),
            int(std::ceil(clampCoord(maxY)))};
}

// Premultiplied ARGB32 words (cairo's native layout).
std::uint32_t Pack(double r, double g, double b, double a) {
    const auto q = [](double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
    return (q(a) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
}

struct Premultiplied {
    double r = 0, g = 0, b = 0, a = 0;
};

Premultiplied Unpack(std::uint32_t p) {
    return {((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0, (p >> 24) / 255.0};
}

// A cairo image surface and its context, freed together.
struct Raster {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    Raster(cairo_format_t format, const DeviceRect& r, const cairo_matrix_t& userToDevice) {
        surface = cairo_image_surface_create(format, r.width(), r.height());
        cr = cairo_create(surface);
        cairo_matrix_t m = userToDevice;
        m.x0 -= r.x0;
        m.y0 -= r.y0;
        cairo_set_matrix(cr, &m);
    }
    ~Raster() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;
    unsigned char* data() {
        cairo_surface_flush(surface);
        return cairo_image_surface_get_data(surface);
    }
    int stride() const { return cairo_image_surface_get_stride(surface); }
};

} // namespace

// One glyph as drawn: pen position on the baseline (box coordinates), its cell and ink, and the
// turn of its <rotate> tag about the cell centre.
struct TextLayout::Glyph {
    PangoFont* font = nullptr;
    PangoGlyphInfo info{};
    double penX = 0, baseline = 0;
    TextRect cell; // logical: advance wide, ascent + descent high
    TextRect ink;
    double rotation = 0; // degrees counter-clockwise
    TextColor color;
};

// Underline and strikethrough bars, or a line's highlight band.
struct TextLayout::Decoration {
    TextRect rect;
    TextColor color;
    bool band = false;
};

TextLayout::TextLayout() : _layout(pango_layout_new(FontSystem::Context())) {}

TextLayout::~TextLayout() {
    if (_layout) g_object_unref(_layout);
}

void TextLayout::SetText(std::string_view text) {
    if (text == _text) return;
    _text = std::string(text);
    _contentDirty = true;
}

void TextLayout::SetStyle(const TextStyle& style) {
    if (style == _style) return;
    if (style.richText != _style.richText) {
        _contentDirty = true;
    } else if (MeasuresDiffer(style, _style)) {
        _reference.reset();
        _sizeDirty = true;
    } else if (FitDiffers(style, _style)) {
        _sizeDirty = true;
    }
    _style = style; // colour and highlight only change the drawing
}

void TextLayout::SetBox(double width, double height) {
    width = Finite(width);
    height = Finite(height);
    if (width == _boxWidth && height == _boxHeight) return;
    _boxWidth = width;
    _boxHeight = height;
    _sizeDirty = true;
}

double TextLayout::ContentWidth() const {
    return _boxWidth > 0 ? std::max(0.0, _boxWidth - _style.margins.left - _style.margins.right) : 0;
}

double TextLayout::ContentHeight() const {
    return _boxHeight > 0 ? std::max(0.0, _boxHeight - _style.margins.top - _style.margins.bottom) : 0;
}

// Without wrapping at the box, without the ellipsis and without absolute sizes in the tags, the
// natural size at size s is the reference size's times s / reference: glyph advances, spacing in
// em/100 and line heights all scale with the size when metrics are unhinted.
bool TextLayout::FitsLinearly() const {
    if (_style.wrap && ContentWidth() > 0) return false;
    if (_style.overflow == TextOverflowMode::Ellipsis && ContentWidth() > 0) return false;
    for (const TextSpan& span : _rich.spans)
        if (span.kind == SpanKind::Size && !span.relative && span.begin < span.end) return false;
    return true;
}

std::string TextLayout::CacheKey() const {
    std::string key;
    key.reserve(_text.size() + _style.family.size() + 64);
    key += _text;
    key += '\x1f';
    key += _style.family;
    key += '\x1f';
    key += char('0' + _style.bold) + std::string(1, char('0' + _style.italic)) + char('0' + _style.superscript) +
           char('0' + _style.subscript) + char('0' + _style.richText) + char('0' + _style.underline) +
           char('0' + _style.strikethrough);
    for (double v : {_style.characterSpacing, _style.wordSpacing, _style.lineSpacing}) {
        key += '\x1f';
        key += std::to_string(v);
    }
    return key;
}

void TextLayout::Build(double size) {
    size = ClampSize(size);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, _style.family.c_str());
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_font_description_set_weight(desc, _style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, _style.italic ? PANGO_STYLE_OBLIQUE : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(_layout, desc);
    pango_font_description_free(desc);

    PangoAttrList* attrs = pango_attr_list_new();
    const std::size_t all = _rich.plain.size();
    if (_style.underline) Insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), 0, all);
    if (_style.strikethrough) Insert(attrs, pango_attr_strikethrough_new(TRUE), 0, all);
    if (_style.superscript || _style.subscript) {
        const bool super = _style.superscript;
        Insert(attrs,
               pango_attr_baseline_shift_new(super ? PANGO_BASELINE_SHIFT_SUPERSCRIPT : PANGO_BASELINE_SHIFT_SUBSCRIPT),
               0, all);
        Insert(attrs, pango_attr_font_scale_new(super ? PANGO_FONT_SCALE_SUPERSCRIPT : PANGO_FONT_SCALE_SUBSCRIPT), 0,
               all);
    }
    const double charSpacing = Finite(_style.characterSpacing), wordSpacing = Finite(_style.wordSpacing);
    if (charSpacing != 0) Insert(attrs, pango_attr_letter_spacing_new(Units(charSpacing * size / 100)), 0, all);
    if (wordSpacing != 0) {
        // Word spacing widens the spaces themselves, on top of the character spacing.
        const int spacing = Units((charSpacing + wordSpacing) * size / 100);
        for (std::size_t i = 0; i < all; ++i)
            if (_rich.plain[i] == ' ') Insert(attrs, pango_attr_letter_spacing_new(spacing), i, i + 1);
    }
    for (const TextSpan& span : _rich.spans) {
        if (span.begin >= span.end) continue;
        switch (span.kind) {
        case SpanKind::Bold: Insert(attrs, pango_attr_weight_new(PANGO_WEIGHT_BOLD), span.begin, span.end); break;
        case SpanKind::Italic: Insert(attrs, pango_attr_style_new(PANGO_STYLE_OBLIQUE), span.begin, span.end); break;
        case SpanKind::Underline:
            Insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), span.begin, span.end);
            break;
        case SpanKind::Color:
            // Only to split runs where the colour changes; colours are read from the spans when
            // drawing, so a new text colour needs no new layout.
            Insert(attrs,
                   pango_attr_foreground_new(Channel(span.color.r), Channel(span.color.g), Channel(span.color.b)),
                   span.begin, span.end);
            break;
        case SpanKind::Size: {
            const double px = std::min(span.relative ? span.size * size : span.size, RichTextMarkup::kMaxSize);
            Insert(attrs, pango_attr_size_new_absolute(Units(px)), span.begin, span.end);
            break;
        }
        case SpanKind::Rotate: break; // drawn per glyph; the layout stays horizontal
        }
    }
    pango_layout_set_attributes(_layout, attrs);
    pango_attr_list_unref(attrs);

    pango_layout_set_spacing(_layout, Units(Finite(_style.lineSpacing) * size / 100));
    PangoAlignment align = PANGO_ALIGN_LEFT;
    if (_style.horizontal == HorizontalAlignment::Center || _style.horizontal == HorizontalAlignment::Geometry)
        align = PANGO_ALIGN_CENTER;
    else if (_style.horizontal == HorizontalAlignment::Right)
        align = PANGO_ALIGN_RIGHT;
    pango_layout_set_alignment(_layout, align);
    const double width = ContentWidth();
    pango_layout_set_wrap(_layout, PANGO_WRAP_WORD_CHAR);
    const bool ellipsis = _style.overflow == TextOverflowMode::Ellipsis && width > 0;
    pango_layout_set_width(_layout, (_style.wrap || ellipsis) && width > 0 ? Units(width) : -1);
    pango_layout_set_ellipsize(_layout, ellipsis ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
    // A positive height limits the lines pango keeps before the ellipsis; without wrapping, one.
    pango_layout_set_height(_layout, ellipsis && _style.wrap && ContentHeight() > 0 ? Units(ContentHeight()) : -1);
    const bool justify =
        (_style.horizontal == HorizontalAlignment::Justified || _style.horizontal == HorizontalAlignment::Flush) &&
        width > 0;
    pango_layout_set_justify(_layout, justify);
    pango_layout_set_justify_last_line(_layout, justify && _style.horizontal == HorizontalAlignment::Flush);
    if (justify && pango_layout_get_width(_layout) < 0) {
        // Lines break only at "\n": spread them over the box unless one is longer already.
        PangoRectangle logical;
        pango_layout_get_extents(_layout, nullptr, &logical);
        if (logical.width / kPangoScale <= width) pango_layout_set_width(_layout, Units(width));
    }
    _built = true;
    _builtSize = size;
}

bool TextLayout::Fits(double size) {
    Build(size);
    PangoRectangle logical;
    pango_layout_get_extents(_layout, nullptr, &logical);
    const double w = logical.width / kPangoScale, h = logical.height / kPangoScale;
    const double boxW = ContentWidth(), boxH = ContentHeight();
    return (boxW <= 0 || w <= boxW + kFitSlack) && (boxH <= 0 || h <= boxH + kFitSlack);
}

double TextLayout::FitFontSizeByBisection() {
    Update();
    double lo = ClampSize(std::min(_style.minFontSize, _style.maxFontSize));
    double hi = std::max(lo, ClampSize(_style.maxFontSize));
    double found = hi;
    if (!Fits(hi)) {
        found = lo;
        if (Fits(lo)) { // else too long even at the minimum: drawn at it, overflowing
            for (int i = 0; i < 30 && hi - lo > 1e-4; ++i) {
                const double mid = (lo + hi) / 2;
                (Fits(mid) ? lo : hi) = mid;
            }
            found = lo;
        }
    }
    _built = false;
    return found;
}

void TextLayout::Update() {
    if (_contentDirty) {
        _contentDirty = false;
        _rich = _style.richText ? RichTextMarkup::Parse(_text) : RichTextMarkup::Plain(_text);
        if (!g_utf8_validate(_rich.plain.data(), static_cast<gssize>(_rich.plain.size()), nullptr)) {
            gchar* valid = g_utf8_make_valid(_rich.plain.data(), static_cast<gssize>(_rich.plain.size()));
            _rich = RichTextMarkup::Plain(valid); // offsets of spans no longer hold
            g_free(valid);
        }
        pango_layout_set_text(_layout, _rich.plain.data(), static_cast<int>(_rich.plain.size()));
        _reference.reset();
        _sizeDirty = true;
    }
    if (!_sizeDirty) return;
    _sizeDirty = false;
    _built = false;
    if (!_style.autoSize) {
        _usedSize = ClampSize(_style.fontSize);
        return;
    }
    if (!FitsLinearly()) {
        _usedSize = FitFontSizeByBisection();
        return;
    }
    if (!_reference) {
        const std::string key = CacheKey();
        if (const auto* cached = TextLayoutCache::Find(key)) {
            _reference = std::make_pair(cached->width, cached->height);
        } else {
            const auto [w, h] = MeasureAt(TextLayoutCache::kReferenceSize);
            _reference = std::make_pair(w, h);
            TextLayoutCache::Store(key, {w, h});
        }
    }
    const double lo = ClampSize(std::min(_style.minFontSize, _style.maxFontSize));
    double size = std::max(lo, ClampSize(_style.maxFontSize));
    const double perPixelW = _reference->first / TextLayoutCache::kReferenceSize;
    const double perPixelH = _reference->second / TextLayoutCache::kReferenceSize;
    const double boxW = ContentWidth(), boxH = ContentHeight();
    if (boxW > 0 && perPixelW > 0) size = std::min(size, (boxW + kFitSlack) / perPixelW);
    if (boxH > 0 && perPixelH > 0) size = std::min(size, (boxH + kFitSlack) / perPixelH);
    _usedSize = std::max(lo, size);
}

void TextLayout::EnsureBuilt() {
    Update();
    if (!_built || _builtSize != _usedSize) Build(_usedSize);
}

PangoLayout* TextLayout::native() {
    EnsureBuilt();
    return _layout;
}

const std::string& TextLayout::plainText() {
    Update();
    return _rich.plain;
}

double TextLayout::fontSize() {
    Update();
    return _usedSize;
}

double TextLayout::textWidth() {
    Update();
    if (_reference && FitsLinearly()) return _reference->first * _usedSize / TextLayoutCache::kReferenceSize;
    EnsureBuilt();
    PangoRectangle logical;
    pango_layout_get_extents(_layout, nullptr, &logical);
    return logical.width / kPangoScale;
}

double TextLayout::textHeight() {
    Update();
    if (_reference && FitsLinearly()) return _reference->second * _usedSize / TextLayoutCache::kReferenceSize;
    EnsureBuilt();
    PangoRectangle logical;
    pango_layout_get_extents(_layout, nullptr, &logical);
    return logical.height / kPangoScale;
}

std::pair<double, double> TextLayout::MeasureAt(double size) {
    if (_contentDirty) Update();
    const HorizontalAlignment horizontal = _style.horizontal;
    _style.horizontal = HorizontalAlignment::Left; // the natural size: no line spread to the box
    Build(size);
    _style.horizontal = horizontal;
    PangoRectangle logical;
    pango_layout_get_extents(_layout, nullptr, &logical);
    _built = false; // laid out for measuring only
    return {logical.width / kPangoScale, logical.height / kPangoScale};
}

int TextLayout::lineCount() {
    EnsureBuilt();
    return pango_layout_get_line_count(_layout);
}

int TextLayout::unknownGlyphCount() {
    EnsureBuilt();
    return pango_layout_get_unknown_glyphs_count(_layout);
}

double TextLayout::CapHeight() {
    PangoLayoutIter* iter = pango_layout_get_iter(_layout);
    double capHeight = 0;
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run) continue;
        PangoFont* font = run->item->analysis.font;
        hb_codepoint_t glyph = 0;
        if (hb_font_get_nominal_glyph(pango_font_get_hb_font(font), 'H', &glyph)) {
            PangoRectangle ink;
            pango_font_get_glyph_extents(font, glyph, &ink, nullptr);
            capHeight = -ink.y / kPangoScale;
        } else {
            PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
            capHeight = pango_font_metrics_get_ascent(metrics) / kPangoScale * 0.7;
            pango_font_metrics_unref(metrics);
        }
        break;
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return capHeight;
}

double TextLayout::OffsetX() {
    PangoRectangle ink, logical;
    pango_layout_get_extents(_layout, &ink, &logical);
    const double box = ContentWidth();
    const double x = _style.margins.left;
    if (box > 0 && _style.horizontal == HorizontalAlignment::Geometry)
        return x + box / 2 - (ink.x + ink.width / 2.0) / kPangoScale;
    // With a pango width set, pango aligns inside it; otherwise we align the whole block.
    if (pango_layout_get_width(_layout) >= 0) return x;
    const double w = logical.width / kPangoScale;
    double offset = x;
    if (box > 0) {
        if (_style.horizontal == HorizontalAlignment::Center)
            offset += (box - w) / 2;
        else if (_style.horizontal == HorizontalAlignment::Right)
            offset += box - w;
    }
    return offset - logical.x / kPangoScale;
}

double TextLayout::OffsetY() {
    PangoRectangle ink, logical;
    pango_layout_get_extents(_layout, &ink, &logical);
    const double h = logical.height / kPangoScale;
    const double box = std::max(0.0, ContentHeight());
    const double y = _style.margins.top;
    const double baseline = pango_layout_get_baseline(_layout) / kPangoScale;
    switch (_style.vertical) {
    case VerticalAlignment::Top: return y - logical.y / kPangoScale;
    case VerticalAlignment::Middle: return y + (box > 0 ? (box - h) / 2 : 0) - logical.y / kPangoScale;
    case VerticalAlignment::Bottom: return y + (box > 0 ? box - h : 0) - logical.y / kPangoScale;
    case VerticalAlignment::Geometry:
        return y + (box > 0 ? box / 2 - (ink.y + ink.height / 2.0) / kPangoScale : -logical.y / kPangoScale);
    case VerticalAlignment::Baseline: return y + box / 2 - baseline;
    case VerticalAlignment::Capline: return y + box / 2 - (baseline - CapHeight());
    }
    return y;
}

std::vector<CharacterBox> TextLayout::characters() {
    EnsureBuilt();
    std::vector<CharacterBox> out;
    const double ox = OffsetX(), oy = OffsetY();
    const std::string& s = _rich.plain;
    for (const char* p = s.c_str(); *p; p = g_utf8_next_char(p)) {
        const int index = static_cast<int>(p - s.c_str());
        PangoRectangle r;
        pango_layout_index_to_pos(_layout, index, &r);
        int line = 0, xpos = 0;
        pango_layout_index_to_line_x(_layout, index, FALSE, &line, &xpos);
        out.push_back({static_cast<std::size_t>(index), ox + r.x / kPangoScale, oy + r.y / kPangoScale,
                       r.width / kPangoScale, r.height / kPangoScale, line});
    }
    return out;
}

std::vector<std::string> TextLayout::runFonts() {
    EnsureBuilt();
    std::vector<std::string> out;
    PangoLayoutIter* iter = pango_layout_get_iter(_layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run) continue;
        PangoFontDescription* desc = pango_font_describe_with_absolute_size(run->item->analysis.font);
        char* text = pango_font_description_to_string(desc);
        out.emplace_back(text);
        g_free(text);
        pango_font_description_free(desc);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return out;
}

double TextLayout::RotationAt(std::size_t byte) const {
    double degrees = 0;
    for (const TextSpan& span : _rich.spans) // the innermost opened last
        if (span.kind == SpanKind::Rotate && byte >= span.begin && byte < span.end) degrees = span.degrees;
    return degrees;
}

TextColor TextLayout::ColorAt(std::size_t byte) const {
    TextColor c = _style.color;
    for (const TextSpan& span : _rich.spans)
        if (span.kind == SpanKind::Color && byte >= span.begin && byte < span.end)
            c = {span.color.r, span.color.g, span.color.b, span.color.a * _style.color.a};
    return c;
}

void TextLayout::CollectGlyphs(double ox, double oy, std::vector<Glyph>& glyphs, std::vector<Decoration>& lines) {
    std::unordered_map<PangoFont*, PangoFontMetrics*> metrics;
    PangoLayoutIter* iter = pango_layout_get_iter(_layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run) continue;
        PangoFont* font = run->item->analysis.font;
        PangoRectangle runLogical;
        pango_layout_iter_get_run_extents(iter, nullptr, &runLogical);
        const double baseline = oy + (pango_layout_iter_get_baseline(iter) - run->y_offset) / kPangoScale;
        const std::size_t runStart = static_cast<std::size_t>(run->item->offset);
        const TextColor color = ColorAt(runStart);
        double pen = ox + runLogical.x / kPangoScale;
        const PangoGlyphString* gs = run->glyphs;
        for (int i = 0; i < gs->num_glyphs; ++i) {
            const PangoGlyphInfo& info = gs->glyphs[i];
            Glyph g;
            g.font = font;
            g.info = info;
            g.penX = pen;
            g.baseline = baseline;
            g.color = color;
            const std::size_t byte = runStart + static_cast<std::size_t>(gs->log_clusters[i]);
            g.rotation = RotationAt(byte);
            PangoRectangle ink, logical;
            pango_font_get_glyph_extents(font, info.glyph, &ink, &logical);
            const double gx = pen + info.geometry.x_offset / kPangoScale;
            const double gy = baseline + info.geometry.y_offset / kPangoScale;
            g.cell = {gx + logical.x / kPangoScale, gy + logical.y / kPangoScale, logical.width / kPangoScale,
                      logical.height / kPangoScale};
            g.ink = {gx + ink.x / kPangoScale, gy + ink.y / kPangoScale, ink.width / kPangoScale,
                     ink.height / kPangoScale};
            glyphs.push_back(g);
            pen += info.geometry.width / kPangoScale;
        }
        bool underline = _style.underline, strike = _style.strikethrough;
        for (const TextSpan& span : _rich.spans)
            if (span.kind == SpanKind::Underline && runStart >= span.begin && runStart < span.end) underline = true;
        if (underline || strike) {
            PangoFontMetrics*& m = metrics[font];
            if (!m) m = pango_font_get_metrics(font, nullptr);
            const double x = ox + runLogical.x / kPangoScale, w = runLogical.width / kPangoScale;
            if (underline)
                lines.push_back({{x, baseline - pango_font_metrics_get_underline_position(m) / kPangoScale, w,
                                  pango_font_metrics_get_underline_thickness(m) / kPangoScale},
                                 color});
            if (strike)
                lines.push_back({{x, baseline - pango_font_metrics_get_strikethrough_position(m) / kPangoScale, w,
                                  pango_font_metrics_get_strikethrough_thickness(m) / kPangoScale},
                                 color});
        }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    for (auto& [font, m] : metrics) pango_font_metrics_unref(m);

    if (_style.highlight) {
        PangoLayoutIter* lineIter = pango_layout_get_iter(_layout);
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(lineIter, nullptr, &logical);
            if (logical.width > 0)
                lines.push_back({{ox + logical.x / kPangoScale, oy + logical.y / kPangoScale,
                                  logical.width / kPangoScale, logical.height / kPangoScale},
                                 kHighlightColor,
                                 true});
        } while (pango_layout_iter_next_line(lineIter));
        pango_layout_iter_free(lineIter);
    }
}

TextRect TextLayout::inkBounds() {
    EnsureBuilt();
    std::vector<Glyph> glyphs;
    std::vector<Decoration> lines;
    CollectGlyphs(OffsetX(), OffsetY(), glyphs, lines);
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const auto add = [&](double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    for (const Glyph& g : glyphs) {
        if (g.ink.empty()) continue;
        const double cx = g.cell.x + g.cell.width / 2, cy = g.cell.y + g.cell.height / 2;
        const double a = -g.rotation * M_PI / 180, c = std::cos(a), s = std::sin(a);
        for (double x : {g.ink.x, g.ink.x + g.ink.width})
            for (double y : {g.ink.y, g.ink.y + g.ink.height})
                add(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c);
    }
    for (const Decoration& d : lines) {
        add(d.rect.x, d.rect.y);
        add(d.rect.x + d.rect.width, d.rect.y + d.rect.height);
    }
    if (maxX < minX) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

namespace {

// Draws a run of glyphs of one font with the pen at (penX, baseline); turned ones one by one.
void ShowGlyphs(cairo_t* cr, PangoFont* font, std::vector<PangoGlyphInfo>& run, double penX, double baseline) {
    if (run.empty()) return;
    PangoGlyphString gs{};
    gs.num_glyphs = static_cast<int>(run.size());
    gs.glyphs = run.data();
    std::vector<int> clusters(run.size(), 0);
    gs.log_clusters = clusters.data();
    cairo_move_to(cr, penX, baseline);
    pango_cairo_show_glyph_string(cr, font, &gs);
    run.clear();
}

} // namespace

// Glyphs in their colours straight onto the target (no material roles in use).
void TextLayout::DrawPlain(cairo_t* cr, double ox, double oy, double opacity, const TextColor& tint) {
    std::vector<Glyph> glyphs;
    std::vector<Decoration> lines;
    CollectGlyphs(ox, oy, glyphs, lines);
    const bool group = opacity < 1; // overlaps (bands, bars) fade as one
    if (group) cairo_push_group(cr);
    for (const Decoration& d : lines) {
        if (!d.band) continue;
        cairo_set_source_rgba(cr, d.color.r, d.color.g, d.color.b, d.color.a);
        cairo_rectangle(cr, d.rect.x, d.rect.y, d.rect.width, d.rect.height);
        cairo_fill(cr);
    }
    std::vector<PangoGlyphInfo> pending;
    PangoFont* pendingFont = nullptr;
    double pendingPen = 0, pendingBaseline = 0;
    TextColor pendingColor{};
    for (const Glyph& g : glyphs) {
        const TextColor c = Multiply(g.color, tint);
        if (!pending.empty() &&
            (g.font != pendingFont || g.baseline != pendingBaseline || !(c == pendingColor) || g.rotation != 0)) {
            cairo_set_source_rgba(cr, pendingColor.r, pendingColor.g, pendingColor.b, pendingColor.a);
            ShowGlyphs(cr, pendingFont, pending, pendingPen, pendingBaseline);
        }
        if (g.rotation != 0) {
            cairo_save(cr);
            const double cx = g.cell.x + g.cell.width / 2, cy = g.cell.y + g.cell.height / 2;
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, -g.rotation * M_PI / 180); // counter-clockwise on screen
            cairo_translate(cr, -cx, -cy);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
            std::vector<PangoGlyphInfo> one{g.info};
            ShowGlyphs(cr, g.font, one, g.penX, g.baseline);
            cairo_restore(cr);
            continue;
        }
        if (pending.empty()) {
            pendingFont = g.font;
            pendingPen = g.penX;
            pendingBaseline = g.baseline;
            pendingColor = c;
        }
        pending.push_back(g.info);
    }
    if (!pending.empty()) {
        cairo_set_source_rgba(cr, pendingColor.r, pendingColor.g, pendingColor.b, pendingColor.a);
        ShowGlyphs(cr, pendingFont, pending, pendingPen, pendingBaseline);
    }
    for (const Decoration& d : lines) {
        if (d.band) continue;
        const TextColor c = Multiply(d.color, tint);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_rectangle(cr, d.rect.x, d.rect.y, d.rect.width, d.rect.height);
        cairo_fill(cr);
    }
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, opacity);
    }
}

void TextLayout::Draw(cairo_t* cr, double x, double y, double opacity, const TextMaterial* material) {
    EnsureBuilt();
    if (_rich.plain.empty() || !(opacity > 0)) return;
    opacity = std::min(opacity, 1.0);
    cairo_save(cr);
    if (_style.overflow == TextOverflowMode::Truncate && _boxWidth > 0 && _boxHeight > 0) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, y, _boxWidth, _boxHeight);
        cairo_clip(cr);
    }
    cairo_new_path(cr);
    const double ox = x + OffsetX(), oy = y + OffsetY();
    const TextMaterial plain;
    const TextMaterial& m = material ? *material : plain;
    const bool roles = m.faceDilate != 0 || (m.outlineWidth > 0 && m.outlineColor.a > 0) ||
                       (m.underlay && m.underlayColor.a > 0) || (m.glow && m.glowColor.a > 0) || m.gradient ||
                       m.faceTexture;
    if (roles) {
        cairo_translate(cr, x, y); // the face texture tiles from the box corner
        DrawMaterial(cr, ox - x, oy - y, opacity, m);
    } else {
        DrawPlain(cr, ox, oy, opacity, m.faceColor);
    }
    cairo_restore(cr);
}

void TextLayout::DrawMaterial(cairo_t* cr, double ox, double oy, double opacity, const TextMaterial& m) {
    cairo_matrix_t userToDevice;
    cairo_get_matrix(cr, &userToDevice);
    const double scale = std::sqrt(std::fabs(userToDevice.xx * userToDevice.yy - userToDevice.xy * userToDevice.yx));
    if (!(scale > 0) || !std::isfinite(scale)) return;
    // Spread units in box units and in device pixels.
    const double spreadBox = TextMaterial::kSpread * _usedSize;
    const double spread = spreadBox * scale;
    const double dilate = std::clamp(Finite(m.faceDilate), -1.0, 1.0) * spread;
    const bool outline = m.outlineWidth > 0 && m.outlineColor.a > 0;
    const double halfWidth = outline ? Clamp01(m.outlineWidth) * spread / 2 : 0;
    const double soft = Clamp01(m.outlineSoftness) * spread;
    const bool underlay = m.underlay && m.underlayColor.a > 0;
    const bool glow = m.glow && m.glowColor.a > 0;
    const double glowEdge = dilate + std::clamp(Finite(m.glowOffset), -1.0, 1.0) * spread;
    const double glowOuter = Clamp01(m.glowOuter) * spread;
    // Half the width over which an edge fades: antialiasing plus the softness.
    const double fade = 0.5 + soft / 2;
    const double innerEdge = dilate - halfWidth, outerEdge = dilate + halfWidth;

    // The underlay offset: right and up in box units, then through the device matrix.
    double ux = std::clamp(Finite(m.underlayOffsetX), -1.0, 1.0) * spreadBox;
    double uy = -std::clamp(Finite(m.underlayOffsetY), -1.0, 1.0) * spreadBox;
    cairo_matrix_transform_distance(&userToDevice, &ux, &uy);
    if (!underlay) ux = uy = 0;

    std::vector<Glyph> glyphs;
    std::vector<Decoration> lines;
    CollectGlyphs(ox, oy, glyphs, lines);
    for (const Decoration& d : lines) // the highlight band lies beneath every role
        if (d.band) {
            cairo_set_source_rgba(cr, d.color.r, d.color.g, d.color.b, d.color.a * opacity);
            cairo_rectangle(cr, d.rect.x, d.rect.y, d.rect.width, d.rect.height);
            cairo_fill(cr);
        }
    TextRect ink;
    {
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        for (const Glyph& g : glyphs) {
            // A turned glyph stays within the circle around its cell centre through its ink.
            const double cx = g.cell.x + g.cell.width / 2, cy = g.cell.y + g.cell.height / 2;
            TextRect r = g.ink;
            if (r.empty()) continue;
            if (g.rotation != 0) {
                const double radius = std::hypot(std::max(std::fabs(r.x - cx), std::fabs(r.x + r.width - cx)),
                                                 std::max(std::fabs(r.y - cy), std::fabs(r.y + r.height - cy)));
                r = {cx - radius, cy - radius, 2 * radius, 2 * radius};
            }
            minX = std::min(minX, r.x);
            minY = std::min(minY, r.y);
            maxX = std::max(maxX, r.x + r.width);
            maxY = std::max(maxY, r.y + r.height);
        }
        for (const Decoration& d : lines)
            if (!d.band) {
                minX = std::min(minX, d.rect.x);
                minY = std::min(minY, d.rect.y);
                maxX = std::max(maxX, d.rect.x + d.rect.width);
                maxY = std::max(maxY, d.rect.y + d.rect.height);
            }
        if (maxX < minX) return;
        ink = {minX, minY, maxX - minX, maxY - minY};
    }
    const double reach = std::max({outerEdge + fade, glow ? glowEdge + glowOuter + fade : 0.0, 0.0}) + 1;

    // Buffers: what the roles reach around the ink, inside the clip (and the clip moved back by
    // the underlay offset, whose shape comes from there).
    const DeviceRect content = DeviceBounds(userToDevice, ink, reach);
    DeviceRect clip;
    {
        double x1, y1, x2, y2;
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        cairo_restore(cr);
        clip = {int(std::floor(x1)), int(std::floor(y1)), int(std::ceil(x2)), int(std::ceil(y2))};
    }
    const int shiftX = int(std::ceil(std::fabs(ux))) + 1, shiftY = int(std::ceil(std::fabs(uy))) + 1;
    const DeviceRect shiftedContent{content.x0 + int(std::floor(ux)), content.y0 + int(std::floor(uy)),
                                    content.x1 + int(std::ceil(ux)) + 1, content.y1 + int(std::ceil(uy)) + 1};
    const DeviceRect out = Intersect(Union(content, underlay ? shiftedContent : DeviceRect{}), clip);
    if (out.empty()) return;
    const DeviceRect field = Intersect(
        content, underlay ? DeviceRect{out.x0 - shiftX, out.y0 - shiftY, out.x1 + shiftX, out.y1 + shiftY} : out);
    if (field.empty() && !underlay) return;
    const DeviceRect fieldRect = field.empty() ? DeviceRect{out.x0, out.y0, out.x0 + 1, out.y0 + 1} : field;

    // Coverage of the glyphs (and bars) at device resolution.
    Raster coverage(CAIRO_FORMAT_A8, fieldRect, userToDevice);
    cairo_set_source_rgba(coverage.cr, 1, 1, 1, 1);
    std::vector<PangoGlyphInfo> one;
    for (const Glyph& g : glyphs) {
        cairo_save(coverage.cr);
        if (g.rotation != 0) {
            const double cx = g.cell.x + g.cell.width / 2, cy = g.cell.y + g.cell.height / 2;
            cairo_translate(coverage.cr, cx, cy);
            cairo_rotate(coverage.cr, -g.rotation * M_PI / 180);
            cairo_translate(coverage.cr, -cx, -cy);
        }
        one.assign(1, g.info);
        ShowGlyphs(coverage.cr, g.font, one, g.penX, g.baseline);
        cairo_restore(coverage.cr);
    }
    for (const Decoration& d : lines)
        if (!d.band) cairo_rectangle(coverage.cr, d.rect.x, d.rect.y, d.rect.width, d.rect.height);
    cairo_fill(coverage.cr);
    const int fw = fieldRect.width(), fh = fieldRect.height();
    std::vector<std::uint8_t> cov(static_cast<std::size_t>(fw) * fh);
    {
        const unsigned char* data = coverage.data();
        for (int y = 0; y < fh; ++y)
            std::copy_n(data + static_cast<std::size_t>(y) * coverage.stride(), fw,
                        cov.begin() + static_cast<std::ptrdiff_t>(y) * fw);
    }

    // Face colours: one colour unless colour tags, a gradient or a face texture vary it.
    bool uniform = !m.gradient;
    for (const Glyph& g : glyphs) uniform = uniform && g.color == glyphs.front().color;
    std::optional<Raster> colours;
    if (!uniform) {
        colours.emplace(CAIRO_FORMAT_ARGB32, fieldRect, userToDevice);
        const double pad = reach / scale;
        for (const Glyph& g : glyphs) {
            cairo_t* c = colours->cr;
            cairo_save(c);
            const double cx = g.cell.x + g.cell.width / 2, cy = g.cell.y + g.cell.height / 2;
            if (g.rotation != 0) {
                cairo_translate(c, cx, cy);
                cairo_rotate(c, -g.rotation * M_PI / 180);
                cairo_translate(c, -cx, -cy);
            }
            const TextRect q{g.cell.x - pad, g.cell.y - pad, g.cell.width + 2 * pad, g.cell.height + 2 * pad};
            if (m.gradient) {
                const auto& corners = *m.gradient; // top left, top right, bottom left, bottom right
                cairo_pattern_t* mesh = cairo_pattern_create_mesh();
                cairo_mesh_pattern_begin_patch(mesh);
                cairo_mesh_pattern_move_to(mesh, q.x, q.y);
                cairo_mesh_pattern_line_to(mesh, q.x + q.width, q.y);
                cairo_mesh_pattern_line_to(mesh, q.x + q.width, q.y + q.height);
                cairo_mesh_pattern_line_to(mesh, q.x, q.y + q.height);
                const int order[4] = {0, 1, 3, 2};
                for (int k = 0; k < 4; ++k) {
                    const TextColor cc = Multiply(g.color, corners[static_cast<std::size_t>(order[k])]);
                    cairo_mesh_pattern_set_corner_color_rgba(mesh, static_cast<unsigned>(k), cc.r, cc.g, cc.b, cc.a);
                }
                cairo_mesh_pattern_end_patch(mesh);
                cairo_set_source(c, mesh);
                cairo_pattern_destroy(mesh);
            } else {
                cairo_set_source_rgba(c, g.color.r, g.color.g, g.color.b, g.color.a);
            }
            cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
            cairo_rectangle(c, q.x, q.y, q.width, q.height);
            cairo_fill(c);
            cairo_restore(c);
        }
        for (const Decoration& d : lines)
            if (!d.band) {
                cairo_set_source_rgba(colours->cr, d.color.r, d.color.g, d.color.b, d.color.a);
                cairo_set_operator(colours->cr, CAIRO_OPERATOR_SOURCE);
                cairo_rectangle(colours->cr, d.rect.x, d.rect.y, d.rect.width, d.rect.height);
                cairo_fill(colours->cr);
            }
    }
    std::optional<Raster> texture;
    if (m.faceTexture) {
        texture.emplace(CAIRO_FORMAT_ARGB32, fieldRect, userToDevice);
        cairo_pattern_t* tile = cairo_pattern_create_for_surface(m.faceTexture);
        cairo_pattern_set_extend(tile, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(tile, CAIRO_FILTER_BILINEAR);
        cairo_set_source(texture->cr, tile);
        cairo_paint(texture->cr);
        cairo_pattern_destroy(tile);
    }

    // Signed distances where a role needs them; the plain face keeps the glyphs' own edges.
    const bool exactFace = dilate == 0 && halfWidth == 0 && soft == 0;
    std::vector<float> sd;
    if (!exactFace || underlay || glow) {
        const bool withInside = innerEdge - fade < 0 || (glow && glowEdge < 0);
        DistanceField::Signed(cov, fw, fh, float(reach + 1), withInside, sd);
    }
    const auto distanceAt = [&](double fx, double fy) -> double {
        // Bilinear between pixel centres of the field; far outside it.
        const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        const double tx = fx - x0, ty = fy - y0;
        const auto at = [&](int x, int y) -> double {
            if (x < 0 || y < 0 || x >= fw || y >= fh) return DistanceField::kFar;
            return sd[static_cast<std::size_t>(y) * fw + x];
        };
        const double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
        if (a >= DistanceField::kFar || b >= DistanceField::kFar || c >= DistanceField::kFar ||
            d >= DistanceField::kFar)
            return std::min({a, b, c, d}) + 1;
        return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
    };
    const auto shape = [&](double edge, double distance) {
        return std::clamp((edge - distance) / (2 * fade) + 0.5, 0.0, 1.0);
    };
    // Glow fall-off: power 1 fades linearly, 0 with the fourth power.
    std::array<double, 257> glowCurve{};
    const double exponent = 1 + 3 * (1 - Clamp01(m.glowPower));
    for (std::size_t i = 0; i < glowCurve.size(); ++i) glowCurve[i] = std::pow(i / 256.0, exponent);

    const TextColor faceTint = m.faceColor;
    const TextColor base = glyphs.front().color;
    const TextColor& ol = m.outlineColor;
    const TextColor& ul = m.underlayColor;
    const TextColor& gl = m.glowColor;
    const int ow = out.width(), oh = out.height();
    cairo_surface_t* result = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ow, oh);
    auto* resultData = cairo_image_surface_get_data(result);
    const int resultStride = cairo_image_surface_get_stride(result);
    const unsigned char* colourData = colours ? colours->data() : nullptr;
    const unsigned char* textureData = texture ? texture->data() : nullptr;
    const int layerStride = colours ? colours->stride() : texture ? texture->stride() : 0;
    for (int y = 0; y < oh; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(resultData + static_cast<std::size_t>(y) * resultStride);
        const int fy = y + out.y0 - fieldRect.y0;
        for (int x = 0; x < ow; ++x) {
            const int fx = x + out.x0 - fieldRect.x0;
            const bool inField = fx >= 0 && fy >= 0 && fx < fw && fy < fh && !field.empty();
            const std::size_t fi = inField ? static_cast<std::size_t>(fy) * fw + fx : 0;
            double aIn = 0, aOut = 0, d = DistanceField::kFar;
            if (inField) {
                if (!sd.empty()) d = sd[fi];
                if (exactFace) {
                    aIn = aOut = cov[fi] / 255.0;
                } else {
                    aIn = shape(innerEdge, d);
                    aOut = shape(outerEdge, d);
                }
            }
            Premultiplied text;
            if (aOut > 0) {
                TextColor face = base;
                if (colourData) {
                    const auto* p =
                        reinterpret_cast<const std::uint32_t*>(colourData + static_cast<std::size_t>(fy) * layerStride);
                    const Premultiplied c = Unpack(p[fx]);
                    face = c.a > 0 ? TextColor{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : TextColor{0, 0, 0, 0};
                }
                face = Multiply(face, faceTint);
                if (textureData) {
                    const auto* p = reinterpret_cast<const std::uint32_t*>(textureData +
                                                                           static_cast<std::size_t>(fy) * layerStride);
                    const Premultiplied t = Unpack(p[fx]);
                    face = t.a > 0 ? Multiply(face, {t.r / t.a, t.g / t.a, t.b / t.a, t.a}) : TextColor{0, 0, 0, 0};
                }
                const double fa = face.a * aIn, ra = ol.a * std::max(0.0, aOut - aIn) * (outline ? 1 : 0);
                text = {face.r * fa + ol.r * ra, face.g * fa + ol.g * ra, face.b * fa + ol.b * ra, fa + ra};
            }
            Premultiplied below;
            if (underlay) {
                const double du = distanceAt(fx - ux, fy - uy);
                const double a = ul.a * shape(outerEdge, du);
                below = {ul.r * a, ul.g * a, ul.b * a, a};
            }
            if (glow && d < DistanceField::kFar) {
                const double past = d - glowEdge;
                const double g = past <= 0 ? 1 : glowOuter > 0 ? std::max(0.0, 1 - past / glowOuter) : 0;
                if (g > 0) {
                    const double a = gl.a * glowCurve[static_cast<std::size_t>(g * 256)];
                    below = {gl.r * a + below.r * (1 - a), gl.g * a + below.g * (1 - a), gl.b * a + below.b * (1 - a),
                             a + below.a * (1 - a)};
                }
            }
            const double k = 1 - text.a;
            row[x] = Pack(text.r + below.r * k, text.g + below.g * k, text.b + below.b * k, text.a + below.a * k);
        }
    }
    cairo_surface_mark_dirty(result);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, result, out.x0, out.y0);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
    cairo_surface_destroy(result);
}

} // namespace Engine
