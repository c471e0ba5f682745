#include "engine/text/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

int Units(double px) { return static_cast<int>(std::lround(px * PANGO_SCALE)); }

guint16 Channel(double v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

void Insert(PangoAttrList* list, PangoAttribute* attr, std::size_t begin, std::size_t end) {
    attr->start_index = static_cast<guint>(begin);
    attr->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attr);
}

} // namespace

TextLayout::TextLayout() : _layout(pango_layout_new(FontSystem::Context())) {}

TextLayout::~TextLayout() {
    if (_layout) g_object_unref(_layout);
}

void TextLayout::SetText(std::string_view text) {
    if (text == _text) return;
    _text = std::string(text);
    _dirty = true;
}

void TextLayout::SetStyle(const TextStyle& style) {
    if (style == _style) return;
    _style = style;
    _dirty = true;
}

void TextLayout::SetBox(double width, double height) {
    if (width == _boxWidth && height == _boxHeight) return;
    _boxWidth = width;
    _boxHeight = height;
    _dirty = true;
}

double TextLayout::ContentWidth() const {
    return _boxWidth > 0 ? std::max(0.0, _boxWidth - _style.margins.left - _style.margins.right) : 0;
}

double TextLayout::ContentHeight() const {
    return _boxHeight > 0 ? std::max(0.0, _boxHeight - _style.margins.top - _style.margins.bottom) : 0;
}

void TextLayout::Build(double size) {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, _style.family.c_str());
    pango_font_description_set_absolute_size(desc, std::max(1.0, size) * PANGO_SCALE);
    pango_font_description_set_weight(desc, _style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, _style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(_layout, desc);
    pango_font_description_free(desc);

    PangoAttrList* attrs = pango_attr_list_new();
    const std::size_t all = _rich.plain.size();
    if (_style.underline) Insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), 0, all);
    if (_style.strikethrough) Insert(attrs, pango_attr_strikethrough_new(TRUE), 0, all);
    if (_style.characterSpacing != 0)
        Insert(attrs, pango_attr_letter_spacing_new(Units(_style.characterSpacing * size / 100)), 0, all);
    if (_style.wordSpacing != 0) {
        // Word spacing widens the spaces themselves, on top of the character spacing.
        const int spacing = Units((_style.characterSpacing + _style.wordSpacing) * size / 100);
        for (std::size_t i = 0; i < all; ++i)
            if (_rich.plain[i] == ' ') Insert(attrs, pango_attr_letter_spacing_new(spacing), i, i + 1);
    }
    for (const TextSpan& span : _rich.spans) {
        if (span.begin >= span.end) continue;
        switch (span.kind) {
        case SpanKind::Bold: Insert(attrs, pango_attr_weight_new(PANGO_WEIGHT_BOLD), span.begin, span.end); break;
        case SpanKind::Italic: Insert(attrs, pango_attr_style_new(PANGO_STYLE_ITALIC), span.begin, span.end); break;
        case SpanKind::Underline:
            Insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), span.begin, span.end);
            break;
        case SpanKind::Color:
            Insert(attrs,
                   pango_attr_foreground_new(Channel(span.color.r), Channel(span.color.g), Channel(span.color.b)),
                   span.begin, span.end);
            Insert(attrs, pango_attr_foreground_alpha_new(Channel(span.color.a * _style.color.a)), span.begin,
                   span.end);
            break;
        case SpanKind::Size:
            Insert(attrs, pango_attr_size_new_absolute(Units(span.relative ? span.size * size : span.size)), span.begin,
                   span.end);
            break;
        case SpanKind::Rotate: break; // vertical text reads these; horizontal text ignores them
        }
    }
    pango_layout_set_attributes(_layout, attrs);
    pango_attr_list_unref(attrs);

    pango_layout_set_spacing(_layout, Units(_style.lineSpacing * size / 100));
    pango_layout_set_justify(_layout, _style.horizontal == HorizontalAlignment::Justified);
    PangoAlignment align = PANGO_ALIGN_LEFT;
    if (_style.horizontal == HorizontalAlignment::Center)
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
    _usedSize = size;
}

bool TextLayout::Fits(double size) {
    Build(size);
    PangoRectangle logical;
    pango_layout_get_extents(_layout, nullptr, &logical);
    const double w = logical.width / double(PANGO_SCALE), h = logical.height / double(PANGO_SCALE);
    const double boxW = ContentWidth(), boxH = ContentHeight();
    constexpr double kSlack = 0.01; // rounding of pango units
    return (boxW <= 0 || w <= boxW + kSlack) && (boxH <= 0 || h <= boxH + kSlack);
}

void TextLayout::Update() {
    if (!_dirty) return;
    _dirty = false;
    _rich = _style.richText ? RichTextMarkup::Parse(_text) : RichTextMarkup::Plain(_text);
    if (!g_utf8_validate(_rich.plain.data(), static_cast<gssize>(_rich.plain.size()), nullptr)) {
        gchar* valid = g_utf8_make_valid(_rich.plain.data(), static_cast<gssize>(_rich.plain.size()));
        _rich = RichTextMarkup::Plain(valid); // offsets of spans no longer hold
        g_free(valid);
    }
    pango_layout_set_text(_layout, _rich.plain.data(), static_cast<int>(_rich.plain.size()));

    if (!_style.autoSize) {
        Build(_style.fontSize);
        return;
    }
    double lo = std::max(0.5, std::min(_style.minFontSize, _style.maxFontSize));
    double hi = std::max(lo, _style.maxFontSize);
    if (Fits(hi)) return;
    if (!Fits(lo)) return; // too long even at the minimum: drawn at the minimum and overflowing
    for (int i = 0; i < 16 && hi - lo > 0.01; ++i) {
        const double mid = (lo + hi) / 2;
        (Fits(mid) ? lo : hi) = mid;
    }
    Build(lo);
}

PangoLayout* TextLayout::native() {
    Update();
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
    PangoRectangle logical;
    pango_layout_get_extents(_layout, nullptr, &logical);
    return logical.width / double(PANGO_SCALE);
}

double TextLayout::textHeight() {
    Update();
    PangoRectangle logical;
    pango_layout_get_extents(_layout, nullptr, &logical);
    return logical.height / double(PANGO_SCALE);
}

std::pair<double, double> TextLayout::MeasureAt(double size) {
    Update();
    Build(size);
    PangoRectangle logical;
    pango_layout_get_extents(_layout, nullptr, &logical);
    _dirty = true; // the next use lays out at the real size again
    return {logical.width / double(PANGO_SCALE), logical.height / double(PANGO_SCALE)};
}

int TextLayout::lineCount() {
    Update();
    return pango_layout_get_line_count(_layout);
}

int TextLayout::unknownGlyphCount() {
    Update();
    return pango_layout_get_unknown_glyphs_count(_layout);
}

double TextLayout::OffsetX() {
    PangoRectangle logical;
    pango_layout_get_extents(_layout, nullptr, &logical);
    const double w = logical.width / double(PANGO_SCALE);
    const double box = ContentWidth();
    double x = _style.margins.left;
    // With a pango width set, pango aligns inside it; otherwise we align the whole block.
    if (pango_layout_get_width(_layout) >= 0) return x;
    if (box > 0) {
        if (_style.horizontal == HorizontalAlignment::Center)
            x += (box - w) / 2;
        else if (_style.horizontal == HorizontalAlignment::Right)
            x += box - w;
    }
    return x - logical.x / double(PANGO_SCALE);
}

double TextLayout::OffsetY() {
    PangoRectangle logical;
    pango_layout_get_extents(_layout, nullptr, &logical);
    const double h = logical.height / double(PANGO_SCALE);
    const double box = ContentHeight();
    double y = _style.margins.top;
    if (box > 0) {
        if (_style.vertical == VerticalAlignment::Middle)
            y += (box - h) / 2;
        else if (_style.vertical == VerticalAlignment::Bottom)
            y += box - h;
    }
    return y - logical.y / double(PANGO_SCALE);
}

std::vector<CharacterBox> TextLayout::characters() {
    Update();
    std::vector<CharacterBox> out;
    const double ox = OffsetX(), oy = OffsetY();
    const std::string& s = _rich.plain;
    for (const char* p = s.c_str(); *p; p = g_utf8_next_char(p)) {
        const int index = static_cast<int>(p - s.c_str());
        PangoRectangle r;
        pango_layout_index_to_pos(_layout, index, &r);
        int line = 0, xpos = 0;
        pango_layout_index_to_line_x(_layout, index, FALSE, &line, &xpos);
        out.push_back({static_cast<std::size_t>(index), ox + r.x / double(PANGO_SCALE), oy + r.y / double(PANGO_SCALE),
                       r.width / double(PANGO_SCALE), r.height / double(PANGO_SCALE), line});
    }
    return out;
}

std::vector<std::string> TextLayout::runFonts() {
    Update();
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

void TextLayout::Draw(cairo_t* cr, double x, double y, double opacity, const TextEffects& effects) {
    Update();
    if (_rich.plain.empty() || opacity <= 0) return;
    const bool underlay = effects.underlayColor.a > 0;
    const bool outline = effects.outlineColor.a > 0 && effects.outlineWidth > 0;
    // Effects overlap the face: with opacity they are drawn as one group and faded together.
    const bool group = opacity < 1;
    cairo_save(cr);
    if (group) cairo_push_group(cr);
    if (_style.overflow == TextOverflowMode::Truncate && _boxWidth > 0 && _boxHeight > 0) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, y, _boxWidth, _boxHeight);
        cairo_clip(cr);
    }
    const double ox = x + OffsetX(), oy = y + OffsetY();
    if (underlay) {
        cairo_new_path(cr);
        cairo_move_to(cr, ox + effects.underlayOffsetX, oy + effects.underlayOffsetY);
        pango_cairo_layout_path(cr, _layout);
        const TextColor& c = effects.underlayColor;
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        if (outline) { // the shadow of the outlined glyph
            cairo_set_line_width(cr, effects.outlineWidth * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    if (outline) {
        cairo_new_path(cr);
        cairo_move_to(cr, ox, oy);
        pango_cairo_layout_path(cr, _layout);
        const TextColor& c = effects.outlineColor;
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_set_line_width(cr, effects.outlineWidth * 2); // half of the stroke lies inside the face
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_set_source_rgba(cr, _style.color.r, _style.color.g, _style.color.b, _style.color.a);
    cairo_move_to(cr, ox, oy);
    pango_cairo_show_layout(cr, _layout);
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, opacity);
    }
    cairo_restore(cr);
}

} // namespace Engine
