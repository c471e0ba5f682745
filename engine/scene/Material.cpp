/*
 * Looks up a material's float, color and texture properties by key, with a fallback for missing
 * ones, and hands out separate copies or one shared material.
 */
#include "engine/scene/Material.h"

namespace Engine {

Material::Material(std::string name, std::string shader) : _name(std::move(name)), _shader(std::move(shader)) {}

bool Material::HasProperty(const std::string& key) const {
    return _floats.contains(key) || _colors.contains(key) || _textures.contains(key);
}

float Material::GetFloat(const std::string& key, float fallback) const {
    auto it = _floats.find(key);
    return it == _floats.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& key, Color fallback) const {
    auto it = _colors.find(key);
    return it == _colors.end() ? fallback : it->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& key) const {
    auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second;
}

// The suffix is added once: an instance of "Wood (Instance)" made here keeps that name.
std::shared_ptr<Material> Material::Instance() const {
    auto copy = std::make_shared<Material>(*this);
    if (!_isInstance) copy->_name = _name + " (Instance)";
    copy->_isInstance = true;
    return copy;
}

// Created on the first call and shared by all callers, so a change made through one pointer shows
// everywhere; use Instance() for a separate copy.
std::shared_ptr<Material> Material::GrayScale() {
    static const auto material = std::make_shared<Material>("GrayScale", "UI/GrayScale");
    return material;
}

} // namespace Engine
