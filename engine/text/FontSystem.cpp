#include "engine/text/FontSystem.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <atomic>
#include <vector>

namespace Engine {

namespace {
PangoContext* g_context = nullptr;

std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
} // namespace

void FontSystem::AddShutdownHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

PangoContext* FontSystem::Context() {
    if (!g_context) {
        g_context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(g_context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(g_context, FALSE);
    }
    return g_context;
}

double FontSystem::LineHeight(const std::string& family, double size) {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family.empty() ? kDefaultFamily : family.c_str());
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    PangoFontMetrics* metrics = pango_context_get_metrics(Context(), desc, nullptr);
    pango_font_description_free(desc);
    const double height =
        (pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) / double(PANGO_SCALE);
    pango_font_metrics_unref(metrics);
    return height;
}

void FontSystem::Shutdown() {
    for (const auto& hook : Hooks()) hook();
    // Set from whichever thread drops the font map's last reference; static so a late call is safe.
    static std::atomic<bool> mapGone;
    mapGone = true;
    if (g_context) {
        mapGone = false;
        g_object_weak_ref(
            G_OBJECT(pango_context_get_font_map(g_context)),
            [](gpointer flag, GObject*) { static_cast<std::atomic<bool>*>(flag)->store(true); }, &mapGone);
        g_object_unref(g_context);
        g_context = nullptr;
    }
    pango_cairo_font_map_set_default(nullptr);
    // pango's font-loading thread may hold the map a moment longer.
    for (int i = 0; !mapGone && i < 2000; ++i) g_usleep(500);
    // fontconfig's and cairo's caches stay: they are reachable statics, and freeing them
    // (FcFini, cairo_debug_reset_static_data) aborts now and then while a loader thread still
    // holds a pattern. Leak checkers are told about them instead.
}

} // namespace Engine
