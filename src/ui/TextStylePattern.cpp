/*
 * Keeps one process-wide table of text styles, read from JSON at first use, and copies a style's
 * values onto a label. TextStyleExtension looks up its pattern on its first frame and applies what
 * it finds. SaveParam() goes the other way: it reads a label's current look back into the table,
 * in memory only. Unload() drops the table, and the next access reads the JSON again.
 */
#include "ui/TextStylePattern.h"

#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"

#include <nlohmann/json.hpp>

namespace Quor {

namespace {

std::unique_ptr<TextStylePattern>& Slot() {
    static std::unique_ptr<TextStylePattern> slot;
    return slot;
}

// The match is exact, case included. An unknown key gives nullopt, and the loader then skips that
// entry and goes on with the rest.
std::optional<TextStylePattern::PatternType> TypeFromName(const std::string& name) {
    using T = TextStylePattern::PatternType;
    if (name == "None") return T::None;
    if (name == "Magenta") return T::Magenta;
    if (name == "MagentaBold") return T::MagentaBold;
    if (name == "MagentaItalic") return T::MagentaItalic;
    return std::nullopt;
}

std::string Asset(const std::string& name) { return std::string(TextStylePattern::fontAssetPath) + name; }

// Searches from the start again after each cut, so "Foo (Instance) (Instance)" ends as "Foo".
std::string WithoutInstanceSuffix(std::string name) {
    static const std::string suffix = " (Instance)";
    for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) name.erase(at, suffix.size());
    return name;
}

} // namespace

void TextStylePattern::PatternParam::SetDefault() {
    fontAsset = Engine::Assets::LoadFont(Asset(defaultAssetName));
    material = Engine::Assets::LoadMaterial(Asset(defaultAssetName));
    fontSize = 32;
    color = Engine::Color::white();
    fontStyle = Engine::FontStyle::Normal;
}

void TextStylePattern::PatternParam::SaveValue(const PatternParam& p) {
    fontAsset = p.fontAsset;
    material = p.material;
    fontSize = p.fontSize;
    color = p.color;
    fontStyle = p.fontStyle;
}

TextStylePattern& TextStylePattern::instance() {
    auto& slot = Slot();
    if (slot) return *slot;
    // The slot is filled before the JSON is looked at, so each early return below hands out a
    // valid empty table. A malformed root is therefore not read again until Unload().
    slot = std::make_unique<TextStylePattern>();
    const nlohmann::json root = Engine::Assets::LoadJson(RESOURCE_PATH);
    if (!root.is_object()) return *slot;
    auto list = root.find("patterns");
    if (list == root.end() || !list->is_array()) return *slot;
    for (const auto& e : *list) {
        if (!e.is_object()) continue;
        const auto type = TypeFromName(e.value("key", std::string()));
        if (!type) continue;
        PatternParam p;
        // Asset names come from the table's own data and are joined under the fonts folder only.
        p.fontAsset = Engine::Assets::LoadFont(Asset(e.value("fontAsset", std::string(defaultAssetName))));
        p.material = Engine::Assets::LoadMaterial(Asset(e.value("material", std::string(defaultAssetName))));
        p.fontSize = e.value("fontSize", 32.0f);
        // A colour that is missing or has other than four elements leaves the white that
        // PatternParam starts with.
        if (auto c = e.find("color"); c != e.end() && c->is_array() && c->size() == 4)
            p.color = {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), (*c)[3].get<float>()};
        p.fontStyle = static_cast<Engine::FontStyle>(e.value("fontStyle", 0u));
        // When a key is listed twice, the later entry replaces the earlier one.
        slot->patterns[*type] = p;
    }
    return *slot;
}

// Edits made through SaveParam() are lost here, and references from instance() or pointers from
// Find() must not be used afterwards.
void TextStylePattern::Unload() { Slot().reset(); }

// The pointer leads into the map. Adding other patterns does not move it, but a later SaveParam()
// for the same type changes the values behind it.
const TextStylePattern::PatternParam* TextStylePattern::Find(PatternType type) const {
    auto it = patterns.find(type);
    return it == patterns.end() ? nullptr : &it->second;
}

void TextStylePattern::SaveParam(PatternType type, std::shared_ptr<Engine::FontAsset> fontAsset, float fontSize,
                                 Engine::Color color, Engine::FontStyle fontStyle,
                                 const std::shared_ptr<Engine::Material>& material) {
    PatternParam p;
    p.fontAsset = std::move(fontAsset);
    p.fontSize = fontSize;
    p.color = color;
    p.fontStyle = fontStyle;
    // A label may carry a runtime copy of its material; without the suffix the name leads back to
    // the asset itself. With no material given, the stored one becomes null.
    if (material) p.material = Engine::Assets::LoadMaterial(Asset(WithoutInstanceSuffix(material->name())));
    if (auto it = patterns.find(type); it != patterns.end())
        it->second.SaveValue(p);
    else
        patterns[type] = p;
}

Engine::TextLabel* TextStyleExtension::text() {
    if (!_text) _text.Reset(GetComponent<Engine::TextLabel>());
    return _text.get();
}

void TextStyleExtension::OnFirstFrame() {
    Component::OnFirstFrame();
    SetParam();
}

// Returns the label even when no style was applied; null means only that there is no label.
Engine::TextLabel* TextStyleExtension::SetParam() {
    Engine::TextLabel* label = text();
    if (_patternType == TextStylePattern::PatternType::None || !label) return label;
    const auto* p = _param();
    if (!p) return label;
    label->font(p->fontAsset);
    label->fontSize(p->fontSize);
    label->color(p->color);
    label->fontStyle(p->fontStyle);
    // The material applies to RichText alone; other labels take just the font, size, colour and
    // style.
    if (auto* rich = dynamic_cast<Engine::RichText*>(label)) rich->fontSharedMaterial(p->material);
    return label;
}

void TextStyleExtension::SaveParam() {
    Engine::TextLabel* label = text();
    if (!label) return;
    std::shared_ptr<Engine::Material> material;
    if (auto* rich = dynamic_cast<Engine::RichText*>(label)) material = rich->fontSharedMaterial();
    TextStylePattern::instance().SaveParam(_patternType, label->font(), label->fontSize(), label->color(),
                                           label->fontStyle(), material);
}

} // namespace Quor
