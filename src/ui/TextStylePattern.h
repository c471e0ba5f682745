/*
 * Declares a table from pattern type to text style, and a component that puts one entry of it on a
 * label. The component holds only the pattern type and asks the shared table each time, so a
 * change to the table shows at the next SetParam().
 */
#pragma once
// TextStylePattern: named text styles ("Define/TextStylePattern") that a text takes on through
// TextStyleExtension. Fonts and materials are built-in assets under "Fonts & Materials/".

#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Material.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Text.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Quor {

class TextStylePattern {
public:
    static constexpr const char* RESOURCE_PATH = "Define/TextStylePattern";
    static constexpr const char* fontAssetPath = "Fonts & Materials/";
    static constexpr const char* defaultAssetName = "Arial-Unicode-MS_4302 SDF";

    enum class PatternType { None = 0, Magenta = 1, MagentaBold = 2, MagentaItalic = 3 };

    // A fresh value has no font or material and a size of 0; SetDefault(), the loader or
    // SaveParam() gives it usable ones.
    struct PatternParam {
        std::shared_ptr<Engine::FontAsset> fontAsset;
        std::shared_ptr<Engine::Material> material;
        float fontSize = 0;
        Engine::Color color = Engine::Color::white();
        Engine::FontStyle fontStyle = Engine::FontStyle::Normal;

        void SetDefault();
        void SaveValue(const PatternParam& param);
    };

    static TextStylePattern& instance();
    static void Unload();

    const PatternParam* Find(PatternType type) const;
    void SaveParam(PatternType type, std::shared_ptr<Engine::FontAsset> fontAsset, float fontSize, Engine::Color color,
                   Engine::FontStyle fontStyle, const std::shared_ptr<Engine::Material>& material);

    // Holds at most one entry per type. An entry stored for None is not applied, since SetParam()
    // returns before the lookup.
    std::map<PatternType, PatternParam> patterns;
};

class TextStyleExtension : public Engine::Component {
public:
    explicit TextStyleExtension(TextStylePattern::PatternType type = TextStylePattern::PatternType::None)
        : _patternType(type) {}

    TextStylePattern::PatternType _patternType;

    // Null when the table has no entry for the type.
    const TextStylePattern::PatternParam* _param() const { return TextStylePattern::instance().Find(_patternType); }
    Engine::TextLabel* SetParam();
    void SaveParam();

protected:
    void OnFirstFrame() override;

private:
    Engine::TextLabel* text();
    Engine::Handle<Engine::TextLabel> _text;
};

} // namespace Quor
