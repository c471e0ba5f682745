#pragma once
// MaterialObjectBase: an image object that shows one picture of the material library. The record
// keeps only the material's key; the picture is asked of the kind's registry each time the key
// is set, and may arrive at once or after a download. CommonMaterialObject and
// IdolMaterialObject say under which key the material is stored and which registry serves it.

#include "card/canvas/ImageBaseObject.h"
#include "engine/scene/Collider2D.h"

#include <functional>
#include <string>

namespace Quor {

class MaterialObjectBase : public ImageBaseObject {
public:
    struct MaterialObjectKey {
        static constexpr const char* idol_material_key = "idol_material_key";
        static constexpr const char* common_material_key = "common_material_key";
        static constexpr const char* is_op_profile_relative = "is_op_profile_relative";
    };

    // Template settings.
    Engine::Handle<Engine::BoxCollider2D> _resizeRangeCollider;
    Engine::Handle<FreeTransformUI> _freeTransformUI;

    // The record key of the material key; empty here.
    virtual std::string materialObjectKey() const { return ""; }
    // Asks the kind's registry for the key's full picture; an unknown key never answers.
    virtual void GetMaterialImage(const std::string& key, std::function<void(Texture)> callback);
    virtual const char* className() const = 0;

    const std::string& materialKey() const { return _currentMaterialKey; }
    void materialKey(const std::string& key);
    void SetMaterialKeyWithFullSizeImage(const std::string& key, Engine::Color color, float ratio, bool anime,
                                         std::function<void()> onComplete);
    bool isOpProfileRelative() const { return _isOpProfileRelative; }
    void isOpProfileRelative(bool v) { _isOpProfileRelative = v; }
    void ColliderUpdate();

    std::shared_ptr<SerializeData> GenerateSerializeData(DataList& list) override;
    void Generate(std::shared_ptr<SerializeData> record, Engine::Node* parent) override;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    // The image template, with the range collider and the knobs bound.
    template <class Kind>
    static Kind& BuildMaterialTemplate(Engine::Node& root) {
        Engine::Scene::CreationBatch batch(root.scene());
        Kind& object = BuildImageTemplate<Kind>(root);
        BindTemplate(object);
        return object;
    }
    static void BindTemplate(MaterialObjectBase& object);

private:
    std::string _currentMaterialKey;
    bool _isOpProfileRelative = false;
};

class CommonMaterialObject : public MaterialObjectBase {
public:
    static constexpr const char* ClassName = "CommonMaterialObject";
    static CommonMaterialObject& BuildTemplate(Engine::Node& root);

    std::string materialObjectKey() const override { return MaterialObjectKey::common_material_key; }
    void GetMaterialImage(const std::string& key, std::function<void(Texture)> callback) override;
    const char* className() const override { return ClassName; }
    void SetOptionProfileIcon(bool v) { isOpProfileRelative(v); }
};

class IdolMaterialObject : public MaterialObjectBase {
public:
    static constexpr const char* ClassName = "IdolMaterialObject";
    static IdolMaterialObject& BuildTemplate(Engine::Node& root);

    std::string materialObjectKey() const override { return MaterialObjectKey::idol_material_key; }
    void GetMaterialImage(const std::string& key, std::function<void(Texture)> callback) override;
    const char* className() const override { return ClassName; }
};

} // namespace Quor
