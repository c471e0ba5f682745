/*
 * Lays a text out with pango, chooses its font size and draws it, either as glyphs straight onto
 * the target or through the material passes. The setters only mark what became stale; Update
 * parses the text and picks the size, and EnsureBuilt lays it out at that size before anything
 * reads positions. Helpers such as OffsetX, CapHeight and CollectGlyphs read the pango layout as
 * it stands, so they must run after EnsureBuilt. Measuring and size fitting borrow the same pango
 * layout and clear _built afterwards. _drawVersion counts changes, which tells DrawMaterial
 * whether its kept pixels still hold.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/DeviceRect.h"
#include "engine/text/TextLayoutCache.h"
#include "engine/text/TextMaterialPasses.h"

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

// Pixels to pango's integer units, rounded to the nearest: 1.5 px becomes 1536.
int Units(double px) { return static_cast<int>(std::lround(px * PANGO_SCALE)); }

guint16 Channel(double v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

using TextMaterialPasses::Finite;
using TextMaterialPasses::Multiply;

// Holds a size within 0.5 to 500 pixels: 0 gives 0.5 and 900 gives 500.
double ClampSize(double size) { return std::clamp(Finite(size, kMinSize), kMinSize, RichTextMarkup::kMaxSize); }

// The list takes ownership of the attribute, so callers must not free it. The range counts bytes
// and leaves out the end.
void Insert(PangoAttrList* list, PangoAttribute* attr, std::size_t begin, std::size_t end) {
    attr->start_index = static_cast<guint>(begin);
    attr->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attr);
}

// Style fields that move glyphs at a given size (what the reference measurement depends on).
bool MeasuresDiffer(const TextStyle& a, const TextStyle& b) {
    // CacheKey writes these same fields. One added here must go in there too, or two styles that
    // measure differently would share a cached size.
    return a.family != b.family || a.bold != b.bold || a.italic != b.italic || a.superscript != b.superscript ||
           a.subscript != b.subscript || a.characterSpacing != b.characterSpacing || a.wordSpacing != b.wordSpacing ||
           a.lineSpacing != b.lineSpacing || a.underline != b.underline || a.strikethrough != b.strikethrough;
}

// Style fields that change the size used or where lines go, but not the glyphs' own measures.
bool FitDiffers(const TextStyle& a, const TextStyle& b) {
    // A change in one of these keeps the reference measurement, and only the choice of size and
    // the layout are done again.
    return a.fontSize != b.fontSize || a.autoSize != b.autoSize || a.minFontSize != b.minFontSize ||
           a.maxFontSize != b.maxFontSize || !(a.margins == b.margins) || a.wrap != b.wrap ||
           a.overflow != b.overflow || a.horizontal != b.horizontal || a.vertical != b.vertical;
}

// A cairo image surface and its context, freed together.
struct Raster {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    // The surface covers only the rectangle r of the device. Taking r's corner off the matrix's
    // translation makes device pixel (x0, y0) the surface's (0, 0): with x0 = 100, a point that
    // lands on device column 130 is drawn in column 30.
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
        // cairo may hold drawing back, so it is flushed before the bytes are read directly.
        cairo_surface_flush(surface);
        return cairo_image_surface_get_data(surface);
    }
    int stride() const { return cairo_image_surface_get_stride(surface); }
};

} // namespace

// One glyph as drawn: pen position on the baseline (box coordinates), its cell and ink, and the
// turn of its <rotate> tag about the cell centre.
struct TextLayout::Glyph {
    // Borrowed from the layout's run without a reference of its own, so a glyph list must be used
    // up before the layout is built again.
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

// The last material drawing: its inputs and the finished pixels (premultiplied, device space).
struct TextLayout::KeptRaster {
    std::uint64_t version = 0;
    TextMaterial material;
    cairo_matrix_t matrix{};
    DeviceRect field;
    double ox = 0, oy = 0;
    // Owned here: freed by the destructor, and by DrawMaterial when a new drawing replaces it.
    cairo_surface_t* surface = nullptr;

    KeptRaster() = default;
    KeptRaster(const KeptRaster&) = delete;
    KeptRaster& operator=(const KeptRaster&) = delete;
    ~KeptRaster() {
        if (surface) cairo_surface_destroy(surface);
    }
    bool Matches(std::uint64_t v, const TextMaterial& m, const cairo_matrix_t& t, const DeviceRect& f, double x,
                 double y) const {
        // The comparison is exact, since the pixels were rasterised for one position: moving the
        // text by a quarter pixel changes matrix.x0 and forces a new drawing. Opacity is not
        // compared because it is applied only when the pixels are painted.
        return surface && version == v && material == m && matrix.xx == t.xx && matrix.yx == t.yx &&
               matrix.xy == t.xy && matrix.yy == t.yy && matrix.x0 == t.x0 && matrix.y0 == t.y0 && field == f &&
               ox == x && oy == y;
    }
};

TextLayout::TextLayout() : _layout(pango_layout_new(FontSystem::Context())) {}

TextLayout::~TextLayout() {
    if (_layout) g_object_unref(_layout);
}

void TextLayout::SetText(std::string_view text) {
    if (text == _text) return;
    _text = std::string(text);
    _contentDirty = true;
    // Makes the kept pixels stale even when the new text comes out at the same size and place.
    ++_drawVersion;
}

void TextLayout::SetStyle(const TextStyle& style) {
    if (style == _style) return;
    ++_drawVersion;
    // The tests run from the widest effect to the narrowest. A change of richText needs a new
    // parse, and Update then drops the reference and the size by itself. They compare with the old
    // style, so _style is assigned last.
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
    // Done before the comparison, because a NaN never equals the stored value and would mark the
    // layout stale on each call.
    width = Finite(width);
    height = Finite(height);
    if (width == _boxWidth && height == _boxHeight) return;
    _boxWidth = width;
    _boxHeight = height;
    _sizeDirty = true;
    ++_drawVersion;
}

double TextLayout::ContentWidth() const {
    // 0 stands for no limit, and the code that wraps, fits and aligns tests for a width above 0
    // first. A box of 300 with margins of 10 and 20 leaves 270.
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
    // A size in percent grows with the base size and so keeps the proportion. Empty spans do not
    // matter, as Build skips them.
    for (const TextSpan& span : _rich.spans)
        if (span.kind == SpanKind::Size && !span.relative && span.begin < span.end) return false;
    return true;
}

// The box, the alignment and the font size are left out: the key is used only when the text fits
// linearly, and then the size at the reference does not depend on them.
std::string TextLayout::CacheKey() const {
    std::string key;
    key.reserve(_text.size() + _style.family.size() + 64);
    key += _text;
    key += '\x1f';
    key += _style.family;
    key += '\x1f';
    // The std::string in the middle turns the sum into text; bare chars would add up as integers.
    // A style with only bold set gives "1000000".
    key += char('0' + _style.bold) + std::string(1, char('0' + _style.italic)) + char('0' + _style.superscript) +
           char('0' + _style.subscript) + char('0' + _style.richText) + char('0' + _style.underline) +
           char('0' + _style.strikethrough);
    for (double v : {_style.characterSpacing, _style.wordSpacing, _style.lineSpacing}) {
        key += '\x1f';
        key += std::to_string(v);
    }
    return key;
}

// Lays the parsed text out at the given size without touching _usedSize, so trial sizes can go
// through here too. It reads _rich, which Update must have brought up to date. What it sets
// replaces the settings of the previous build, so nothing carries over between trial sizes.
void TextLayout::Build(double size) {
    size = ClampSize(size);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, _style.family.c_str());
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_font_description_set_weight(desc, _style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, _style.italic ? PANGO_STYLE_OBLIQUE : PANGO_STYLE_NORMAL);
    // pango copies the description, so it can be freed at once.
    pango_layout_set_font_description(_layout, desc);
    pango_font_description_free(desc);

    PangoAttrList* attrs = pango_attr_list_new();
    const std::size_t all = _rich.plain.size();
    if (_style.underline) Insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), 0, all);
    if (_style.strikethrough) Insert(attrs, pango_attr_strikethrough_new(TRUE), 0, all);
    if (_style.superscript || _style.subscript) {
        // Superscript wins when both flags are set.
        const bool super = _style.superscript;
        Insert(attrs,
               pango_attr_baseline_shift_new(super ? PANGO_BASELINE_SHIFT_SUPERSCRIPT : PANGO_BASELINE_SHIFT_SUBSCRIPT),
               0, all);
        Insert(attrs, pango_attr_font_scale_new(super ? PANGO_FONT_SCALE_SUPERSCRIPT : PANGO_FONT_SCALE_SUBSCRIPT), 0,
               all);
    }
    const double charSpacing = Finite(_style.characterSpacing), wordSpacing = Finite(_style.wordSpacing);
    // Spacing is given in hundredths of the font size: 5 at size 40 adds 2 px after each
    // character.
    if (charSpacing != 0) Insert(attrs, pango_attr_letter_spacing_new(Units(charSpacing * size / 100)), 0, all);
    if (wordSpacing != 0) {
        // Word spacing widens the spaces themselves, on top of the character spacing.
        const int spacing = Units((charSpacing + wordSpacing) * size / 100);
        // The attribute on a single space comes after the one over the whole text and overrides it
        // there. With a character spacing of 2 and a word spacing of 10 at size 50, spaces get 6
        // px and other characters 1 px. Going byte by byte is fine, since in UTF-8 the byte of a
        // space never occurs inside a longer character.
        for (std::size_t i = 0; i < all; ++i)
            if (_rich.plain[i] == ' ') Insert(attrs, pango_attr_letter_spacing_new(spacing), i, i + 1);
    }
    for (const TextSpan& span : _rich.spans) {
        // A tag closed right after it was opened covers no bytes and formats nothing.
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
            // A percentage refers to the text's base size, not to the enclosing size tag, so 50%
            // inside 50% still gives half. The cap is applied again here because the factor is
            // known in pixels only now: 300% at size 200 would be 600 and is held at 500.
            const double px = std::min(span.relative ? span.size * size : span.size, RichTextMarkup::kMaxSize);
            Insert(attrs, pango_attr_size_new_absolute(Units(px)), span.begin, span.end);
            break;
        }
        case SpanKind::Rotate: break; // drawn per glyph; the layout stays horizontal
        }
    }
    // The layout keeps its own reference to the list, so ours can be dropped.
    pango_layout_set_attributes(_layout, attrs);
    pango_attr_list_unref(attrs);

    // Extra space between lines, also in hundredths of the size: 10 at size 30 adds 3 px.
    pango_layout_set_spacing(_layout, Units(Finite(_style.lineSpacing) * size / 100));
    // Geometry uses pango's centring for the lines among themselves; OffsetX then centres the ink
    // of the whole block. Justified and Flush keep the left alignment and are spread further down.
    PangoAlignment align = PANGO_ALIGN_LEFT;
    if (_style.horizontal == HorizontalAlignment::Center || _style.horizontal == HorizontalAlignment::Geometry)
        align = PANGO_ALIGN_CENTER;
    else if (_style.horizontal == HorizontalAlignment::Right)
        align = PANGO_ALIGN_RIGHT;
    pango_layout_set_alignment(_layout, align);
    const double width = ContentWidth();
    // Breaks fall between words, and inside a word only where it does not fit a line by itself.
    pango_layout_set_wrap(_layout, PANGO_WRAP_WORD_CHAR);
    const bool ellipsis = _style.overflow == TextOverflowMode::Ellipsis && width > 0;
    // -1 sets no width: lines then end only at line breaks, pango aligns them to each other, and
    // OffsetX places the block in the box.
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
        // A width smaller than the longest line would make pango wrap a text whose style forbids
        // it. A line of 120 px in a box of 100 therefore keeps no width and sticks out.
        if (logical.width / kPangoScale <= width) pango_layout_set_width(_layout, Units(width));
    }
    _built = true;
    _builtSize = size;
}

// Leaves the layout built at the trial size, so the caller has to clear _built when it is done.
bool TextLayout::Fits(double size) {
    Build(size);
    PangoRectangle logical;
    pango_layout_get_extents(_layout, nullptr, &logical);
    const double w = logical.width / kPangoScale, h = logical.height / kPangoScale;
    const double boxW = ContentWidth(), boxH = ContentHeight();
    // A side without a limit passes. The slack lets a width of 100.005 count as fitting a box of
    // 100, because pango rounds to its own units.
    return (boxW <= 0 || w <= boxW + kFitSlack) && (boxH <= 0 || h <= boxH + kFitSlack);
}

double TextLayout::FitFontSizeByBisection() {
    Update();
    // With a minimum of 40 and a maximum of 20 both ends become 20, so the range is never
    // reversed.
    double lo = ClampSize(std::min(_style.minFontSize, _style.maxFontSize));
    double hi = std::max(lo, ClampSize(_style.maxFontSize));
    double found = hi;
    // The largest size is tried first, so a text that fits at it costs a single layout.
    if (!Fits(hi)) {
        found = lo;
        if (Fits(lo)) { // else too long even at the minimum: drawn at it, overflowing
            // lo has passed the test and hi has failed it, and each round halves the gap while
            // keeping that true. From 10 to 74 the gap of 64 falls below 0.0001 after 20 rounds.
            // Taking lo at the end returns a size that was really seen to fit.
            for (int i = 0; i < 30 && hi - lo > 1e-4; ++i) {
                const double mid = (lo + hi) / 2;
                (Fits(mid) ? lo : hi) = mid;
            }
            found = lo;
        }
    }
    // The layout still holds the last trial size, which need not be the one returned.
    _built = false;
    return found;
}

void TextLayout::Update() {
    if (_contentDirty) {
        _contentDirty = false;
        _rich = _style.richText ? RichTextMarkup::Parse(_text) : RichTextMarkup::Plain(_text);
        // pango needs valid UTF-8. The check comes after the parse, so it covers exactly the text
        // that is handed to pango.
        if (!g_utf8_validate(_rich.plain.data(), static_cast<gssize>(_rich.plain.size()), nullptr)) {
            gchar* valid = g_utf8_make_valid(_rich.plain.data(), static_cast<gssize>(_rich.plain.size()));
            // A bad byte becomes a replacement character of three bytes, so what follows it moves
            // and the spans would point at the wrong places. The whole text loses its formatting
            // instead.
            _rich = RichTextMarkup::Plain(valid); // offsets of spans no longer hold
            g_free(valid);
        }
        pango_layout_set_text(_layout, _rich.plain.data(), static_cast<int>(_rich.plain.size()));
        _reference.reset();
        _sizeDirty = true;
    }
    if (!_sizeDirty) return;
    // Cleared before the size is chosen, because FitFontSizeByBisection calls Update again. With
    // the flag still set the two would call each other without end.
    _sizeDirty = false;
    _built = false;
    // A fixed size needs no measurement, so nothing is laid out until somebody asks for positions.
    if (!_style.autoSize) {
        _usedSize = ClampSize(_style.fontSize);
        return;
    }
    if (!FitsLinearly()) {
        _usedSize = FitFontSizeByBisection();
        return;
    }
    // One layout at the reference size is enough for any box or size limit, as the rest is
    // proportion. The cache saves even that one when a text with the same key was measured before.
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
    // Starts at the largest allowed size, and each side of the box can only lower it. A text 5 px
    // wide per pixel of font size in a box 200 px wide is held to 200.01 / 5 = 40.002.
    double size = std::max(lo, ClampSize(_style.maxFontSize));
    const double perPixelW = _reference->first / TextLayoutCache::kReferenceSize;
    const double perPixelH = _reference->second / TextLayoutCache::kReferenceSize;
    const double boxW = ContentWidth(), boxH = ContentHeight();
    // An empty width or height puts no bound on the size and must not be divided by.
    if (boxW > 0 && perPixelW > 0) size = std::min(size, (boxW + kFitSlack) / perPixelW);
    if (boxH > 0 && perPixelH > 0) size = std::min(size, (boxH + kFitSlack) / perPixelH);
    // The minimum wins over the box: if the box would need 8 and the minimum is 12, the text is
    // drawn at 12 and overflows.
    _usedSize = std::max(lo, size);
}

void TextLayout::EnsureBuilt() {
    Update();
    // A layout already built at this size is reused. Whoever changes the text or the box, or
    // borrows the layout for measuring, leads to _built being cleared.
    if (!_built || _builtSize != _usedSize) Build(_usedSize);
}

PangoLayout* TextLayout::native() {
    // The returned layout stays owned by this object, and later changes or measurements lay the
    // same one out anew. Callers should ask again rather than hold on to its state.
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
    // Answered from the reference without a layout: a text 300 px wide at the reference size is
    // 150 px wide at half of it. A reference may outlast a change to wrapping, so the proportion
    // is checked again here.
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

// The natural size at a size of the caller's choice, which need not be the used one. Wrapping and
// the ellipsis still follow the box where the style asks for them.
std::pair<double, double> TextLayout::MeasureAt(double size) {
    if (_contentDirty) Update();
    const HorizontalAlignment horizontal = _style.horizontal;
    // Build reads the alignment from _style, so it is swapped for the call and put back right
    // after. The public setter would mark the layout stale and count a new drawing version.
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

// Height of a capital H above the baseline, taken from the font of the first run; 0 when the text
// has no run. OffsetY uses it for Capline.
double TextLayout::CapHeight() {
    PangoLayoutIter* iter = pango_layout_get_iter(_layout);
    double capHeight = 0;
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        // A null run marks the end of a line. In a do-while loop continue goes to the condition,
        // which steps the iterator, so the loop still advances.
        if (!run) continue;
        PangoFont* font = run->item->analysis.font;
        hb_codepoint_t glyph = 0;
        if (hb_font_get_nominal_glyph(pango_font_get_hb_font(font), 'H', &glyph)) {
            PangoRectangle ink;
            pango_font_get_glyph_extents(font, glyph, &ink, nullptr);
            // Pango's y grows downwards from the baseline, so the top of the ink is negative:
            // -7168 units mean a height of 7 px.
            capHeight = -ink.y / kPangoScale;
        } else {
            PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
            // Without an H, 0.7 of the ascent serves as an estimate: 20 px of ascent give 14.
            capHeight = pango_font_metrics_get_ascent(metrics) / kPangoScale * 0.7;
            pango_font_metrics_unref(metrics);
        }
        break;
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return capHeight;
}

// What has to be added to pango's x to get x in the box. Draw, characters and inkBounds all use
// it, so boxes and pixels agree.
double TextLayout::OffsetX() {
    PangoRectangle ink, logical;
    pango_layout_get_extents(_layout, &ink, &logical);
    const double box = ContentWidth();
    const double x = _style.margins.left;
    // Centres what is visible rather than the advance widths. With ink from 4 to 24 px in a box of
    // 100 the result is 50 - 14 = 36, plus the left margin.
    if (box > 0 && _style.horizontal == HorizontalAlignment::Geometry)
        return x + box / 2 - (ink.x + ink.width / 2.0) / kPangoScale;
    // With a pango width set, pango aligns inside it; otherwise we align the whole block.
    if (pango_layout_get_width(_layout) >= 0) return x;
    const double w = logical.width / kPangoScale;
    double offset = x;
    if (box > 0) {
        // A block wider than the box gives a negative offset and sticks out equally on both sides:
        // 140 px in a box of 100 starts at -20.
        if (_style.horizontal == HorizontalAlignment::Center)
            offset += (box - w) / 2;
        else if (_style.horizontal == HorizontalAlignment::Right)
            offset += box - w;
    }
    // The block may not start at 0 in pango's coordinates, so its own left edge is taken off.
    return offset - logical.x / kPangoScale;
}

double TextLayout::OffsetY() {
    PangoRectangle ink, logical;
    pango_layout_get_extents(_layout, &ink, &logical);
    const double h = logical.height / kPangoScale;
    const double box = std::max(0.0, ContentHeight());
    const double y = _style.margins.top;
    // The baseline of the first line, so Baseline and Capline place that line whatever the number
    // of lines.
    const double baseline = pango_layout_get_baseline(_layout) / kPangoScale;
    switch (_style.vertical) {
    case VerticalAlignment::Top: return y - logical.y / kPangoScale;
    // Without a box height there is nothing to centre in, and the text starts at the top margin.
    case VerticalAlignment::Middle: return y + (box > 0 ? (box - h) / 2 : 0) - logical.y / kPangoScale;
    case VerticalAlignment::Bottom: return y + (box > 0 ? box - h : 0) - logical.y / kPangoScale;
    case VerticalAlignment::Geometry:
        return y + (box > 0 ? box / 2 - (ink.y + ink.height / 2.0) / kPangoScale : -logical.y / kPangoScale);
    case VerticalAlignment::Baseline: return y + box / 2 - baseline;
    // Puts the top of the capitals at the middle of the box: with the baseline at 30 and capitals
    // 20 px high their top is at 10, so the offset is half the box less 10.
    case VerticalAlignment::Capline: return y + box / 2 - (baseline - CapHeight());
    }
    return y;
}

std::vector<CharacterBox> TextLayout::characters() {
    EnsureBuilt();
    std::vector<CharacterBox> out;
    const double ox = OffsetX(), oy = OffsetY();
    const std::string& s = _rich.plain;
    // One entry for each code point, while the index counts bytes: after a character of two bytes
    // the next index is 2 higher.
    for (const char* p = s.c_str(); *p; p = g_utf8_next_char(p)) {
        const int index = static_cast<int>(p - s.c_str());
        PangoRectangle r;
        // For right-to-left text pango gives the leading edge as x and a negative width, which is
        // passed on unchanged.
        pango_layout_index_to_pos(_layout, index, &r);
        int line = 0, xpos = 0;
        // Called for the line number; the x position it also returns is not used.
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
        // The font pango really chose for the run, which can be a fallback for characters the
        // style's family lacks. A font used by several runs appears several times.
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
    // The last span that covers the byte decides, and angles do not add up: 30 inside 90 turns the
    // glyph by 30.
    for (const TextSpan& span : _rich.spans) // the innermost opened last
        if (span.kind == SpanKind::Rotate && byte >= span.begin && byte < span.end) degrees = span.degrees;
    return degrees;
}

// A colour tag replaces red, green and blue but keeps the style's transparency: an alpha of 0.5 in
// the tag and 0.5 in the style give 0.25.
TextColor TextLayout::ColorAt(std::size_t byte) const {
    TextColor c = _style.color;
    for (const TextSpan& span : _rich.spans)
        if (span.kind == SpanKind::Color && byte >= span.begin && byte < span.end)
            c = {span.color.r, span.color.g, span.color.b, span.color.a * _style.color.a};
    return c;
}

// Turns the built layout into glyphs and bars in pixels, shifted by (ox, oy). The result is
// appended to both lists, and the glyphs keep the drawing order of their runs, which ShowGlyphs
// relies on to join neighbours.
void TextLayout::CollectGlyphs(double ox, double oy, std::vector<Glyph>& glyphs, std::vector<Decoration>& lines) {
    std::unordered_map<PangoFont*, PangoFontMetrics*> metrics;
    PangoLayoutIter* iter = pango_layout_get_iter(_layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run) continue;
        PangoFont* font = run->item->analysis.font;
        PangoRectangle runLogical;
        pango_layout_iter_get_run_extents(iter, nullptr, &runLogical);
        // The run's own shift, as for superscript, counts upwards while y grows downwards, hence
        // the subtraction.
        const double baseline = oy + (pango_layout_iter_get_baseline(iter) - run->y_offset) / kPangoScale;
        const std::size_t runStart = static_cast<std::size_t>(run->item->offset);
        // One lookup per run is enough, because Build gives colour spans a foreground attribute
        // and pango starts a new run where it changes.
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
            // Rotation does not split runs, so it is looked up for each glyph. The cluster offset
            // counts bytes from the start of the run, and glyphs of one cluster share it and turn
            // by the same angle.
            const std::size_t byte = runStart + static_cast<std::size_t>(gs->log_clusters[i]);
            g.rotation = RotationAt(byte);
            PangoRectangle ink, logical;
            pango_font_get_glyph_extents(font, info.glyph, &ink, &logical);
            // The glyph's offset moves only its drawing; the pen goes on by the advance alone.
            // That advance includes letter spacing and justification, unlike the cell's width,
            // which comes from the font.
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
            // Metrics are fetched once for each font and released after the loop.
            PangoFontMetrics*& m = metrics[font];
            if (!m) m = pango_font_get_metrics(font, nullptr);
            const double x = ox + runLogical.x / kPangoScale, w = runLogical.width / kPangoScale;
            // Pango gives the position as a height above the baseline, normally negative for an
            // underline: with the baseline at 30 and a position of -2 the bar starts at 32.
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
        // One band for each line with a width; empty lines get none. They share the list with the
        // bars, and the band flag lets the drawing code put them beneath the glyphs.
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
        // Spaces have no ink and would stretch the bounds.
        if (g.ink.empty()) continue;
        const double cx = g.cell.x + g.cell.width / 2, cy = g.cell.y + g.cell.height / 2;
        // With y growing downwards a negative angle turns counter-clockwise, as in ShowGlyphs. All
        // four corners are turned, since any of them can become the outermost.
        const double a = -g.rotation * M_PI / 180, c = std::cos(a), s = std::sin(a);
        for (double x : {g.ink.x, g.ink.x + g.ink.width})
            for (double y : {g.ink.y, g.ink.y + g.ink.height})
                add(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c);
    }
    // Bars and bands are never turned, so two opposite corners describe them. Bands count here,
    // whereas MaterialInk leaves them out.
    for (const Decoration& d : lines) {
        add(d.rect.x, d.rect.y);
        add(d.rect.x + d.rect.width, d.rect.y + d.rect.height);
    }
    if (maxX < minX) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

// Draws the glyphs: runs of one font, baseline and colour as one glyph string, turned glyphs one
// by one about their cell centre. With a tint each run gets its colour x tint; without, the
// current source serves (coverage).
void TextLayout::ShowGlyphs(cairo_t* cr, const std::vector<Glyph>& glyphs, const TextColor* tint) {
    std::vector<PangoGlyphInfo> pending;
    std::vector<int> clusters;
    const Glyph* first = nullptr;
    TextColor pendingColor{};
    // Draws the waiting glyphs from the pen of the first one; pango then advances by the same
    // widths that CollectGlyphs added up, so the others land on their own pens.
    const auto flush = [&] {
        if (pending.empty()) return;
        if (tint) cairo_set_source_rgba(cr, pendingColor.r, pendingColor.g, pendingColor.b, pendingColor.a);
        // The string needs one cluster entry for each glyph; the array is kept between flushes to
        // save allocations.
        clusters.assign(pending.size(), 0);
        PangoGlyphString gs{};
        gs.num_glyphs = static_cast<int>(pending.size());
        gs.glyphs = pending.data();
        gs.log_clusters = clusters.data();
        cairo_move_to(cr, first->penX, first->baseline);
        pango_cairo_show_glyph_string(cr, first->font, &gs);
        pending.clear();
    };
    for (const Glyph& g : glyphs) {
        const TextColor c = tint ? Multiply(g.color, *tint) : TextColor{};
        if (!pending.empty() &&
            (g.font != first->font || g.baseline != first->baseline || !(c == pendingColor) || g.rotation != 0))
            flush();
        if (g.rotation != 0) {
            // A turned glyph is drawn by itself, and the flush has to come before the restore so
            // that the turn is still in force. Glyphs waiting from before were already drawn
            // unturned.
            cairo_save(cr);
            const double cx = g.cell.x + g.cell.width / 2, cy = g.cell.y + g.cell.height / 2;
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, -g.rotation * M_PI / 180); // counter-clockwise on screen
            cairo_translate(cr, -cx, -cy);
            first = &g;
            pendingColor = c;
            pending.push_back(g.info);
            flush();
            cairo_restore(cr);
            continue;
        }
        if (pending.empty()) {
            first = &g;
            pendingColor = c;
        }
        pending.push_back(g.info);
    }
    flush();
    // Drops the current point left by the glyph drawing, so the caller's next path starts empty.
    cairo_new_path(cr);
}

// Glyphs in their colours straight onto the target (no material roles in use).
void TextLayout::DrawPlain(cairo_t* cr, double ox, double oy, double opacity, const TextColor& tint) {
    std::vector<Glyph> glyphs;
    std::vector<Decoration> lines;
    CollectGlyphs(ox, oy, glyphs, lines);
    const bool group = opacity < 1; // overlaps (bands, bars) fade as one
    if (group) cairo_push_group(cr);
    // Bands go first, then glyphs, then bars, so a band never covers text. Bands keep their own
    // colour, while glyphs and bars are multiplied by the tint.
    for (const Decoration& d : lines) {
        if (!d.band) continue;
        cairo_set_source_rgba(cr, d.color.r, d.color.g, d.color.b, d.color.a);
        cairo_rectangle(cr, d.rect.x, d.rect.y, d.rect.width, d.rect.height);
        cairo_fill(cr);
    }
    ShowGlyphs(cr, glyphs, &tint);
    for (const Decoration& d : lines) {
        if (d.band) continue;
        const TextColor c = Multiply(d.color, tint);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_rectangle(cr, d.rect.x, d.rect.y, d.rect.width, d.rect.height);
        cairo_fill(cr);
    }
    if (group) {
        // The finished group is blended once. Fading each part by itself at 0.5 would let the band
        // show through the glyphs.
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, opacity);
    }
}

void TextLayout::Draw(cairo_t* cr, double x, double y, double opacity, const TextMaterial* material,
                      cairo_t* clipFrom) {
    EnsureBuilt();
    // Written as a negation so that a NaN opacity also draws nothing.
    if (_rich.plain.empty() || !(opacity > 0)) return;
    opacity = std::min(opacity, 1.0);
    cairo_save(cr);
    if (clipFrom) {
        // It follows cr's clip from here on: the same matrix, the same box.
        cairo_save(clipFrom);
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        cairo_set_matrix(clipFrom, &m);
    }
    // Truncate cuts at the whole box, margins included, and only when both sides are set. Both
    // contexts are clipped, as DrawMaterial may take its work area from clipFrom.
    if (_style.overflow == TextOverflowMode::Truncate && _boxWidth > 0 && _boxHeight > 0) {
        for (cairo_t* c : {cr, clipFrom}) {
            if (!c) continue;
            // A path left over from earlier drawing would otherwise become part of the clip.
            cairo_new_path(c);
            cairo_rectangle(c, x, y, _boxWidth, _boxHeight);
            cairo_clip(c);
        }
    }
    cairo_new_path(cr);
    const double ox = x + OffsetX(), oy = y + OffsetY();
    const TextMaterial plain;
    const TextMaterial& m = material ? *material : plain;
    // Only roles that can show count: an outline with a width but an alpha of 0 still takes the
    // cheaper plain way.
    const bool roles = m.faceDilate != 0 || (m.outlineWidth > 0 && m.outlineColor.a > 0) ||
                       (m.underlay && m.underlayColor.a > 0) || (m.glow && m.glowColor.a > 0) || m.gradient ||
                       m.faceTexture;
    if (roles) {
        cairo_translate(cr, x, y); // the face texture tiles from the box corner
        // The box corner has moved into the matrix, so it is taken off the offsets again and the
        // text stays where it was.
        DrawMaterial(cr, ox - x, oy - y, opacity, m, clipFrom);
    } else {
        DrawPlain(cr, ox, oy, opacity, m.faceColor);
    }
    if (clipFrom) cairo_restore(clipFrom);
    cairo_restore(cr);
}

namespace {

// Where a material drawing works, in device pixels: what the roles reach around the ink inside
// the clip (and the clip moved back by the underlay offset, whose shape comes from there).
// Empty when nothing of it shows.
DeviceRect MaterialField(const TextMaterialPasses::Measures& k, const cairo_matrix_t& userToDevice, const TextRect& ink,
                         const DeviceRect& clip) {
    // The reach is in device pixels and is added after the transformation, so it does not grow
    // with the matrix.
    const DeviceRect content = DeviceRect::Bounds(userToDevice, ink.x, ink.y, ink.width, ink.height, k.reach);
    // Rounded outwards, with one more pixel on the far side for a fractional offset: ux = 2.5
    // moves the left edge by 2 and the right edge by 4.
    const DeviceRect shiftedContent{content.x0 + int(std::floor(k.ux)), content.y0 + int(std::floor(k.uy)),
                                    content.x1 + int(std::ceil(k.ux)) + 1, content.y1 + int(std::ceil(k.uy)) + 1};
    const DeviceRect out = Intersect(Union(content, k.underlay ? shiftedContent : DeviceRect{}), clip);
    if (out.empty()) return {};
    // One work area for every layer: what is drawn, and (for the underlay) where it comes from.
    if (!k.underlay) return out;
    // The underlay of a visible pixel comes from a pixel up to the shift away, possibly outside
    // the clip. With columns 0 to 50 visible and a shift of 4, columns -4 to 54 are included as
    // far as there is content.
    return Union(out, Intersect(content, {out.x0 - k.shiftX, out.y0 - k.shiftY, out.x1 + k.shiftX, out.y1 + k.shiftY}));
}

// The face texture tiled over the work area.
void PaintFaceTexture(cairo_t* c, cairo_surface_t* faceTexture) {
    // The pattern follows the context's matrix, so the texture scales and turns with the text and
    // stays in place when the work area changes.
    cairo_pattern_t* tile = cairo_pattern_create_for_surface(faceTexture);
    cairo_pattern_set_extend(tile, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(tile, CAIRO_FILTER_BILINEAR);
    cairo_set_source(c, tile);
    cairo_paint(c);
    cairo_pattern_destroy(tile);
}

} // namespace

// What the glyphs and bars of a material drawing cover: turned glyphs by the circle their ink
// turns in. Nothing when they cover nothing.
std::optional<TextRect> TextLayout::MaterialInk(const std::vector<Glyph>& glyphs,
                                                const std::vector<Decoration>& lines) {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const auto add = [&](const TextRect& r) {
        minX = std::min(minX, r.x);
        minY = std::min(minY, r.y);
        maxX = std::max(maxX, r.x + r.width);
        maxY = std::max(maxY, r.y + r.height);
    };
    for (const Glyph& g : glyphs) {
        if (g.ink.empty()) continue;
        if (g.rotation == 0) {
            add(g.ink);
            continue;
        }
        // A turned glyph stays within the circle around its cell centre through its ink.
        const double cx = g.cell.x + g.cell.width / 2, cy = g.cell.y + g.cell.height / 2;
        const TextRect& r = g.ink;
        // The distance to the farthest corner: with at most 4 px sideways and 3 px up or down the
        // radius is 5. The circle holds for any angle, at the price of a slightly larger work
        // area.
        const double radius = std::hypot(std::max(std::fabs(r.x - cx), std::fabs(r.x + r.width - cx)),
                                         std::max(std::fabs(r.y - cy), std::fabs(r.y + r.height - cy)));
        add({cx - radius, cy - radius, 2 * radius, 2 * radius});
    }
    // Bands are left out because DrawMaterial paints them straight onto the target, outside the
    // material passes.
    for (const Decoration& d : lines)
        if (!d.band) add(d.rect);
    if (maxX < minX) return std::nullopt;
    return TextRect{minX, minY, maxX - minX, maxY - minY};
}

// Coverage of the glyphs (and bars) at device resolution, one byte a pixel of the work area.
std::vector<std::uint8_t> TextLayout::Coverage(const std::vector<Glyph>& glyphs, const std::vector<Decoration>& lines,
                                               const DeviceRect& field, const cairo_matrix_t& userToDevice) {
    const int fw = field.width(), fh = field.height();
    std::vector<std::uint8_t> cov(static_cast<std::size_t>(fw) * fh);
    Raster coverage(CAIRO_FORMAT_A8, field, userToDevice);
    cairo_set_source_rgba(coverage.cr, 1, 1, 1, 1);
    // Without a tint ShowGlyphs keeps the opaque source set above, so text colours and their alpha
    // do not weaken the coverage.
    ShowGlyphs(coverage.cr, glyphs, nullptr);
    for (const Decoration& d : lines)
        if (!d.band) cairo_rectangle(coverage.cr, d.rect.x, d.rect.y, d.rect.width, d.rect.height);
    cairo_fill(coverage.cr);
    const unsigned char* data = coverage.data();
    // Copied row by row, because cairo pads its rows: one of 5 pixels takes 8 bytes, while the
    // result is packed.
    for (int y = 0; y < fh; ++y)
        std::copy_n(data + static_cast<std::size_t>(y) * coverage.stride(), fw,
                    cov.begin() + static_cast<std::ptrdiff_t>(y) * fw);
    return cov;
}

// Face colours where colour tags or a gradient vary them: each glyph's cell, grown by pad,
// in its colour (times the gradient's corners), and the bars in theirs.
void TextLayout::PaintFaceColours(cairo_t* c, const std::vector<Glyph>& glyphs, const std::vector<Decoration>& lines,
                                  const TextMaterial& m, double pad) {
    // SOURCE replaces what is there. Grown cells overlap their neighbours, and blending would mix
    // the colours and add up partly transparent ones; this way the later glyph wins.
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    for (const Glyph& g : glyphs) {
        cairo_save(c);
        const double cx = g.cell.x + g.cell.width / 2, cy = g.cell.y + g.cell.height / 2;
        if (g.rotation != 0) {
            cairo_translate(c, cx, cy);
            cairo_rotate(c, -g.rotation * M_PI / 180);
            cairo_translate(c, -cx, -cy);
        }
        // Grown so that the colour also covers pixels the roles add around the glyph. The pad is
        // in user units, which is why DrawMaterial divides the reach by the scale.
        const TextRect q{g.cell.x - pad, g.cell.y - pad, g.cell.width + 2 * pad, g.cell.height + 2 * pad};
        if (m.gradient) {
            const auto& corners = *m.gradient; // top left, top right, bottom left, bottom right
            cairo_pattern_t* mesh = cairo_pattern_create_mesh();
            cairo_mesh_pattern_begin_patch(mesh);
            cairo_mesh_pattern_move_to(mesh, q.x, q.y);
            cairo_mesh_pattern_line_to(mesh, q.x + q.width, q.y);
            cairo_mesh_pattern_line_to(mesh, q.x + q.width, q.y + q.height);
            cairo_mesh_pattern_line_to(mesh, q.x, q.y + q.height);
            // The patch's corners run around the cell while the gradient lists them row by row, so
            // the last two are swapped: the third corner, bottom right, takes entry 3.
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
        cairo_rectangle(c, q.x, q.y, q.width, q.height);
        cairo_fill(c);
        cairo_restore(c);
    }
    for (const Decoration& d : lines)
        if (!d.band) {
            cairo_set_source_rgba(c, d.color.r, d.color.g, d.color.b, d.color.a);
            cairo_rectangle(c, d.rect.x, d.rect.y, d.rect.width, d.rect.height);
            cairo_fill(c);
        }
}

void TextLayout::DrawMaterial(cairo_t* cr, double ox, double oy, double opacity, const TextMaterial& m,
                              cairo_t* clipFrom) {
    cairo_matrix_t userToDevice;
    cairo_get_matrix(cr, &userToDevice);
    // The mean scale of the matrix, as the root of its area factor: 2 across and 8 down give 4. A
    // turn does not change it.
    const double scale = std::sqrt(std::fabs(userToDevice.xx * userToDevice.yy - userToDevice.xy * userToDevice.yx));
    // A matrix that flattens the text has a scale of 0, and there is nothing to draw or to divide
    // by.
    if (!(scale > 0) || !std::isfinite(scale)) return;
    const auto k = TextMaterialPasses::Measures::Of(m, _usedSize, scale, userToDevice);

    std::vector<Glyph> glyphs;
    std::vector<Decoration> lines;
    CollectGlyphs(ox, oy, glyphs, lines);
    for (const Decoration& d : lines) // the highlight band lies beneath every role
        if (d.band) {
            cairo_set_source_rgba(cr, d.color.r, d.color.g, d.color.b, d.color.a * opacity);
            cairo_rectangle(cr, d.rect.x, d.rect.y, d.rect.width, d.rect.height);
            cairo_fill(cr);
        }
    const std::optional<TextRect> ink = MaterialInk(glyphs, lines);
    if (!ink) return;
    const DeviceRect field = MaterialField(k, userToDevice, *ink, DeviceRect::Clip(clipFrom ? clipFrom : cr));
    if (field.empty()) return;
    const int fw = field.width(), fh = field.height();
    // The pixels are already in device space, hence the identity matrix; the save and restore
    // bring the caller's matrix back. Opacity is applied here, so a fade reuses the kept pixels.
    const auto paint = [&](cairo_surface_t* pixels) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, pixels, field.x0, field.y0);
        cairo_paint_with_alpha(cr, opacity);
        cairo_restore(cr);
    };
    // Skips the rasters and passes below when nothing they depend on has changed. The band was
    // painted before this point, since it is not part of the kept pixels.
    if (_kept && _kept->Matches(_drawVersion, m, userToDevice, field, ox, oy)) {
        paint(_kept->surface);
        return;
    }

    const std::vector<std::uint8_t> cov = Coverage(glyphs, lines, field, userToDevice);
    // Face colours: one colour unless colour tags, a gradient or a face texture vary it.
    bool uniform = !m.gradient;
    // The reference to the first glyph is safe in the loop, which does not run on an empty list.
    for (const Glyph& g : glyphs) uniform = uniform && g.color == glyphs.front().color;
    std::optional<Raster> colours;
    if (!uniform) {
        colours.emplace(CAIRO_FORMAT_ARGB32, field, userToDevice);
        PaintFaceColours(colours->cr, glyphs, lines, m, k.reach / scale);
    }
    std::optional<Raster> texture;
    if (m.faceTexture) {
        texture.emplace(CAIRO_FORMAT_ARGB32, field, userToDevice);
        PaintFaceTexture(texture->cr, m.faceTexture);
    }

    // One set of buffers for each thread, shared by its material drawings, so memory is not
    // allocated anew for each of them.
    thread_local TextMaterialPasses::Planes planes;
    TextMaterialPasses::Edges(k, cov, fw, fh, planes);
    TextMaterialPasses::Beneath(k, m, fw, fh, planes);
    const TextColor base = Multiply(glyphs.empty() ? _style.color : glyphs.front().color, m.faceColor);
    // A null pointer means that layer is absent. One stride serves both, because the two rasters
    // have the same format and width.
    const TextMaterialPasses::FaceLayers layers{colours ? colours->data() : nullptr,
                                                texture ? texture->data() : nullptr,
                                                colours   ? colours->stride()
                                                : texture ? texture->stride()
                                                          : 0};
    cairo_surface_t* result = TextMaterialPasses::Composite(k, m, base, layers, fw, fh, planes);
    paint(result);
    if (!_kept) _kept = std::make_unique<KeptRaster>();
    // The old pixels are released before the pointer is replaced. From here on _kept owns the
    // result, so it must not be destroyed in this method.
    if (_kept->surface) cairo_surface_destroy(_kept->surface);
    _kept->version = _drawVersion;
    _kept->material = m;
    _kept->matrix = userToDevice;
    _kept->field = field;
    _kept->ox = ox;
    _kept->oy = oy;
    _kept->surface = result;
}

} // namespace Engine
