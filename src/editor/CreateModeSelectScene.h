#pragma once
// CreateModeSelectScene: the create-mode menu page, reached from the home page's create button:
// a new design, continuing a saved one, the gallery menu, blanking a slot and copying one. Every
// set-up of the page empties the card set-up state, so each design starts fresh; the flag that
// opens the downloaded-design list is used up at once, so a return through the history does not
// open it again.

#include <string_view>

#include "core/Hook.h"
#include "ui/PageScene.h"

class CommonButton;

class CreateModeSelectScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "CreateModeSelectScene";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        bool isOpenDownloadCanvasPopup = false;
    };
    struct Hooks {
        // DesignGalleryMenuPopup.Open: the gallery sits above this layer, so the root links it.
        Quor::Core::Hook<void()> openDesignGalleryMenu{"CreateModeSelectScene.openDesignGalleryMenu"};
    };
    static Hooks& hooks();

    SceneParamPtr GetCommonMenuWindowParam() override;
    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void BackScene() override;

    void OnOpenNewCanvasPopup();
    void OnOpenLoadCanvasPopup();
    void OnOpenDesignGalleryMenuPopup();
    void OnOpenDeleteCanvasPopup();
    void OnOpenDuplicateCanvasPopup();

    bool isOpenDownloadCanvasPopup() const { return _isOpenDownloadCanvasPopup; }

    // Template settings.
    Engine::Handle<CommonButton> _new, _load, _designGallery, _delete, _copy;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    bool _isOpenDownloadCanvasPopup = false;
};
