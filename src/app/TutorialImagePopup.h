#pragma once
// TutorialImagePopup: a short run of tip pages, each a built-in image under a title, in a
// horizontal pager with next and back buttons; the panel's close button shows on the last page.
// The tutorials open it not closeable (only the close button ends it); other screens open it with
// one title for several images. TutorialImageElement is one page.

#include "ui/PagerView.h"
#include "ui/PopupScene.h"
#include "ui/ScrollableList.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Image;
}
class CommonButton;

class TutorialImageElement : public Quor::ScrollablePagerElementBase {
public:
    // Template setting.
    Engine::Handle<Engine::Image> _image;

    // Shows the built-in image "Images/" + imageName.
    void Setup(const std::string& imageName);
    // Lets go of the image shown.
    void Release();

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnDestroyed() override;
};

class TutorialImagePopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "TutorialImagePopup";
    static constexpr const char* ImageFolder = "Images/";
    static void BuildTemplate(Engine::Node& root);

    using TitleAndImage = std::pair<std::string, std::string>;

    struct SceneParam : BaseSceneParam {
        std::vector<TitleAndImage> titleAndImageNames;
        bool closeable = false;
        std::function<void()> onClosed;
        // The page shown first.
        int startPage = 0;
    };

    static void Open(std::vector<TitleAndImage> titleAndImageNames, bool closeable, std::function<void()> onClosed);
    // One title for every image.
    static void Open(const std::string& title, const std::vector<std::string>& imageNames, bool closeable,
                     std::function<void()> onClosed);
    // Starting at startPage; only the close button ends it.
    static void OpenAt(std::vector<TitleAndImage> titleAndImageNames, int startPage, std::function<void()> onClosed);

    // Template settings.
    Engine::Handle<Quor::PagerView> _pageView;
    Engine::Handle<TutorialImageElement> _pageTemplate;
    Engine::Handle<CommonButton> _nextBtn;
    Engine::Handle<CommonButton> _backBtn;

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void OnDidClose() override;
    void OnPressAndroidBackKey() override;
    void OnPageChanged(int pageIndex);

    int pageCount() const { return _elements.Count(); }
    bool closeButtonShown() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void ShowCloseButton(bool show);

    std::shared_ptr<SceneParam> _param;
    Quor::ScrollableList<TutorialImageElement> _elements;
};
