#pragma once
// Material: a shader name plus named float, colour and texture properties. Shared materials are
// shared_ptr; Instance() makes the per-object copy named "<name> (Instance)".

#include "engine/scene/Color.h"
#include "engine/scene/Texture.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Engine {

// Property names of the distance-field text material (face, outline, underlay, glow). Widths,
// dilation, softness and offsets are in spread units (a tenth of the font size each).
namespace TextMaterialProperty {
inline constexpr const char* FaceColor = "_FaceColor";
inline constexpr const char* FaceDilate = "_FaceDilate";
inline constexpr const char* FaceTexture = "_FaceTex"; // tiled at its pixel size over the text box
inline constexpr const char* OutlineColor = "_OutlineColor";
inline constexpr const char* OutlineWidth = "_OutlineWidth";
inline constexpr const char* OutlineSoftness = "_OutlineSoftness";
inline constexpr const char* UnderlayColor = "_UnderlayColor";
inline constexpr const char* UnderlayOffsetX = "_UnderlayOffsetX";
inline constexpr const char* UnderlayOffsetY = "_UnderlayOffsetY";
inline constexpr const char* UnderlayDilate = "_UnderlayDilate";
inline constexpr const char* UnderlaySoftness = "_UnderlaySoftness";
inline constexpr const char* GlowColor = "_GlowColor";
inline constexpr const char* GlowOffset = "_GlowOffset";
inline constexpr const char* GlowInner = "_GlowInner";
inline constexpr const char* GlowOuter = "_GlowOuter";
inline constexpr const char* GlowPower = "_GlowPower";
} // namespace TextMaterialProperty

// Features of the text material switched by name. Underlay and glow show only while switched on;
// the outline is part of the face and shows whenever it has a width.
namespace TextMaterialFeature {
inline constexpr const char* Glow = "glow";
inline constexpr const char* Underlay = "underlay";
inline constexpr const char* Outline = "outline";
} // namespace TextMaterialFeature

class Material {
public:
    explicit Material(std::string name = "", std::string shader = "UI/Default");

    const std::string& name() const { return _name; }
    void name(std::string value) { _name = std::move(value); }
    const std::string& shader() const { return _shader; }
    void shader(std::string value) { _shader = std::move(value); }

    bool HasProperty(const std::string& key) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    void SetFloat(const std::string& key, float value) { _floats[key] = value; }
    Color GetColor(const std::string& key, Color fallback = Color::white()) const;
    void SetColor(const std::string& key, Color value) { _colors[key] = value; }
    std::shared_ptr<Texture2D> GetTexture(const std::string& key) const;
    void SetTexture(const std::string& key, std::shared_ptr<Texture2D> value) { _textures[key] = std::move(value); }

    // Named shader features (TextMaterialFeature); copies carry them.
    void EnableKeyword(const std::string& name) { _keywords.insert(name); }
    void DisableKeyword(const std::string& name) { _keywords.erase(name); }
    bool IsKeywordEnabled(const std::string& name) const { return _keywords.contains(name); }
    const std::set<std::string>& keywords() const { return _keywords; }

    const std::map<std::string, float>& floats() const { return _floats; }
    const std::map<std::string, Color>& colors() const { return _colors; }
    const std::map<std::string, std::shared_ptr<Texture2D>>& textures() const { return _textures; }

    // A copy named "<name> (Instance)"; an instance of an instance keeps its name.
    std::shared_ptr<Material> Instance() const;
    bool isInstance() const { return _isInstance; }

    // The shared grey-scale material ("GrayScale") used to grey out graphics.
    static std::shared_ptr<Material> GrayScale();

private:
    std::string _name;
    std::string _shader;
    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
    std::map<std::string, std::shared_ptr<Texture2D>> _textures;
    std::set<std::string> _keywords;
    bool _isInstance = false;
};

} // namespace Engine
