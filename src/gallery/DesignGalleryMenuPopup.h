#pragma once
// DesignGalleryMenuPopup: the create mode's way into published designs: design with a downloaded
// one (the download slots, then the set-up with the chosen design), browse the gallery, or the
// user's own published designs. It does not close itself: a page change closes it, and the
// slot list opens above it.

#include <string_view>

#include "ui/PopupScene.h"

class CommonButton;

class DesignGalleryMenuPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "DesignGalleryMenuPopup";
    static void BuildTemplate(Engine::Node& root);

    static void Open();

    void Init() override;
    void OnClickUseButton();
    void OnClickDownloadButton();
    void OnClickUploadButton();

    // Template settings.
    Engine::Handle<CommonButton> _useBtn;
    Engine::Handle<CommonButton> _downloadBtn;
    Engine::Handle<CommonButton> _uploadBtn;

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
