#pragma once
// UploadDesignConfirmPopup: the confirmation of publishing one local slot with its category and
// brands. OK publishes it (the canvas store's upload) under the shield: a failure keeps the
// popup open, a success closes it and runs onUploadSuccess.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/CanvasConfirmPopupBase.h"

class UploadDesignConfirmPopup : public CanvasConfirmPopupBase {
public:
    static constexpr std::string_view ClassName = "UploadDesignConfirmPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : ConfirmBaseSceneParam {
        std::int32_t categoryId = 0;
        std::vector<std::int32_t> brandId;
        std::function<void()> onUploadSuccess;
    };

    static void Open(const std::string& fileName, std::int32_t categoryId, std::vector<std::int32_t> brandIds,
                     std::function<void()> onUploadSuccess);

    std::string alertText() const override { return ""; }
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickOk() override;

    // Template settings.
    Engine::Handle<Engine::TextLabel> _categoryTxt;
    Engine::Handle<Engine::TextLabel> _brandTxt;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::int32_t _categoryId = 0;
    std::vector<std::int32_t> _brandIds;
    std::function<void()> _onUploadSuccess;
};
