#pragma once
// MyUploadDesignListScene: the designs the user published ("{0} / 10"), a full-screen preview on a
// tap, and publishing: a local slot (refused when it holds an imported photo), a category, one to
// five brands, the confirmation, then the upload. Once per app run, after a complete answer, the
// local copies of designs no longer published are deleted.

#include <string>
#include <string_view>
#include <vector>

#include "card/canvas/NameCardView.h"
#include "gallery/MyUploadDesignElementView.h"
#include "ui/PageScene.h"
#include "ui/PoolableScrollList.h"
#include "ui/PoolableScrollListView.h"

class CommonButton;
namespace Engine {
class TextLabel;
}

class MyUploadDesignListScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "MyUploadDesignListScene";
    static constexpr const char* CountFormat = "{0} / {1}";
    static constexpr const char* CanNotLoadMessage = "名刺がロードできません。";
    static void BuildTemplate(Engine::Node& root);

    SceneParamPtr GetCommonMenuWindowParam() override;
    void Init() override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;

    void UpdateList(std::function<void()> onComplete);
    void UpdateItemCount();
    void OnClickAddDesign();
    void OnClickProfile();
    void OnClickGallery();
    void OnClickElement(const std::shared_ptr<Quor::Model::Data::DesignInfoData>& record);

    int itemCount() const { return _elementList.Count(); }
    const std::vector<Quor::NameCardView::PreviewItem>& previewList() const { return _previewList; }

    // Template settings.
    Engine::Handle<CommonButton> _addDesignBtn, _profileBtn, _galleryBtn;
    Engine::Handle<Engine::TextLabel> _itemCountTxt, _noticeTxt;
    Engine::Handle<Quor::PoolableScrollListView> _listView;
    Engine::Handle<Quor::MyUploadDesignElementView> _elementTemplate;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    // The chain after the slot chooser: photo check, category, brands, confirmation.
    void CheckAndChooseCategory(const std::string& fileName);
    void ChooseCategory(const std::string& fileName, std::int32_t selectedId);
    void ChooseBrands(const std::string& fileName, std::int32_t categoryId);
    void OnUploadSuccess();
    void DeleteUnusedCopies(const Quor::Model::Data::DesignListData& page);
    void WireViews();

    Quor::PoolableScrollList<Quor::MyUploadDesignElementController> _elementList;
    std::vector<Quor::NameCardView::PreviewItem> _previewList;
};
