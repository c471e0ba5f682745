/*
 * Turns all graphics under a node grey and later gives them back their look. Greying stores each
 * graphic's colour and material in a map shared by the whole process, keyed by instance id;
 * restoring reads the entry, applies it and removes it. The presence of an entry is what marks a
 * graphic as greyed. The overlay tint and the alpha change work apart from that map.
 */
#include "ui/GraphicsExtensions.h"

#include "core/ProcessState.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Text.h"

std::map<Engine::InstanceId, GraphicsExtensions::Look>& GraphicsExtensions::Saved() {
    static std::map<Engine::InstanceId, Look> saved;
    // The static initialiser registers the clearing callback once, on the first call, so a
    // process-state reset also forgets the saved looks.
    [[maybe_unused]] static const bool reset = Quor::Core::ProcessState::AddReset([] { saved.clear(); });
    return saved;
}

std::shared_ptr<Engine::Material>& GraphicsExtensions::GrayMatSlot() {
    static std::shared_ptr<Engine::Material> mat;
    [[maybe_unused]] static const bool reset = Quor::Core::ProcessState::AddReset([] { mat.reset(); });
    return mat;
}

std::shared_ptr<Engine::Material> GraphicsExtensions::grayMat() {
    auto& slot = GrayMatSlot();
    if (!slot) slot = Engine::Assets::LoadMaterial(GrayScaleMaterialPath);
    // If the asset cannot be loaded, a material is built in its place and cached, so callers get a
    // material either way.
    if (!slot) slot = std::make_shared<Engine::Material>("GrayScale", "UI/GrayScale");
    return slot;
}

void GraphicsExtensions::GrayOutAllGraphicsInChildren(Engine::Node& val, bool setColor,
                                                      std::optional<Engine::Color> overrideDefaultColor,
                                                      bool forceSet) {
    auto& saved = Saved();
    for (Engine::Graphic* g : val.GetComponentsInChildren<Engine::Graphic>(true)) {
        const Engine::InstanceId id = g->instanceId();
        // forceSet drops the stored look, so the graphic's present look is stored instead and the
        // greying is applied anew.
        if (forceSet) saved.erase(id);
        // A graphic that is already greyed is skipped; saving it again would store the grey as its
        // original look.
        if (saved.count(id)) continue;
        if (auto* rich = dynamic_cast<Engine::RichText*>(g)) {
            saved[id] = {rich->color(), rich->fontSharedMaterial()};
            auto base = rich->fontSharedMaterial();
            // The font material may be shared with other texts, so the greys are set on a private
            // copy and the shared one stays as it was.
            auto copy = base ? std::make_shared<Engine::Material>(*base) : std::make_shared<Engine::Material>();
            const Engine::Color grey{0.5f, 0.5f, 0.5f, 1};
            copy->SetColor(Engine::TextMaterialProperty::OutlineColor, grey);
            copy->SetColor(Engine::TextMaterialProperty::UnderlayColor, grey);
            copy->SetColor(Engine::TextMaterialProperty::GlowColor, grey);
            copy->SetColor(Engine::TextMaterialProperty::FaceColor, Engine::Color::white());
            rich->fontSharedMaterial(copy);
        } else {
            saved[id] = {g->color(), g->material()};
            g->material(grayMat());
        }
        if (setColor) {
            const Engine::Color b = overrideDefaultColor.value_or(g->color());
            // The weights add up to 1, so white stays white, while pure red (1, 0, 0) becomes a
            // grey of 0.299. Alpha is carried over from the base colour, which is the override
            // when one is given.
            const float grey = 0.299f * b.r + 0.587f * b.g + 0.114f * b.b;
            g->color({grey, grey, grey, b.a});
        }
    }
}

void GraphicsExtensions::UnGrayOutAllGraphicInChildren(Engine::Node& val) {
    auto& saved = Saved();
    for (Engine::Graphic* g : val.GetComponentsInChildren<Engine::Graphic>(true)) {
        auto it = saved.find(g->instanceId());
        // Graphics without an entry, such as children added after the greying, are left as they
        // are.
        if (it == saved.end()) continue;
        if (auto* rich = dynamic_cast<Engine::RichText*>(g))
            rich->fontSharedMaterial(it->second.material);
        else
            g->material(it->second.material);
        // The colour goes back even if the greying ran with setColor false, so a colour set in
        // between is overwritten.
        g->color(it->second.color);
        saved.erase(it);
    }
}

void GraphicsExtensions::SetColorOverlayAllGraphicInChildren(Engine::Node& val, Engine::Color color) {
    // This sets the renderer's colour, not the graphic's own, so the colour that greying saves and
    // restores is not touched.
    for (Engine::Graphic* g : val.GetComponentsInChildren<Engine::Graphic>(true)) g->rendererColor(color);
}

void GraphicsExtensions::SetAlpha(Engine::Graphic& gp, float a) { gp.color(gp.color().WithAlpha(a)); }
