/*
 * Carries a design's file name, category id and brand ids from Open into a popup, shows the
 * matching master-data titles in two labels, and sends the same ids to the upload on OK. Open runs
 * before an instance exists, so everything travels in the SceneParam, and InitWithParameter copies
 * it into the fields that OnClickOk reads later. BuildTemplate creates the labels that
 * InitWithParameter fills.
 */
#include "gallery/UploadDesignConfirmPopup.h"

#include "card/model/CanvasManager.h"
#include "content/MasterDataManager.h"
#include "core/AsyncOperationHelper.h"
#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::ScreenTemplates;
using Quor::ShieldManager;
using Quor::Model::Data::MasterDataManager;

void UploadDesignConfirmPopup::Open(const std::string& fileName, std::int32_t categoryId,
                                    std::vector<std::int32_t> brandIds, std::function<void()> onUploadSuccess) {
    auto param = std::make_shared<SceneParam>();
    param->title = TextDefines::MyUploadDesign::uploadDesignConfirmPopTitle();
    param->fileName = fileName;
    param->categoryId = categoryId;
    param->brandId = std::move(brandIds);
    param->onUploadSuccess = std::move(onUploadSuccess);
    sceneManager().OpenPopup<UploadDesignConfirmPopup>(param, false, true);
}

void UploadDesignConfirmPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    CanvasConfirmPopupBase::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A parameter of another type leaves the ids at their defaults and the labels as the template
    // built them.
    if (!param) return;
    _categoryId = param->categoryId;
    _brandIds = param->brandId;
    _onUploadSuccess = param->onUploadSuccess;
    std::string category;
    if (auto rows = MasterDataManager::categories())
        for (const auto& row : *rows)
            if (row && row->id == _categoryId) {
                category = row->title.value_or("");
                break;
            }
    // Titles follow the order of the ids, and an id without a row is skipped in the label only.
    // With ids {4, 9} and a row just for 9, the label shows the title of 9 while OnClickOk still
    // uploads both ids.
    std::vector<std::string> brands;
    if (auto rows = MasterDataManager::brands())
        for (std::int32_t id : _brandIds)
            for (const auto& row : *rows)
                if (row && row->id == id) {
                    // A row without a title still adds an empty entry, so two found brands give
                    // the "multiple" label even when one has no title.
                    brands.push_back(row->title.value_or(""));
                    break;
                }
    if (auto* label = _categoryTxt.get()) label->text(category);
    if (auto* label = _brandTxt.get())
        label->text(brands.empty()       ? std::string()
                    : brands.size() == 1 ? brands.front()
                                         : TextDefines::DesignGallery::BrandLabelMulti());
}

void UploadDesignConfirmPopup::OnClickOk() {
    ShieldManager::ShowLoading();
    // The upload may outlast the popup, so the callback holds a handle and tests it instead of
    // capturing this.
    Engine::Handle<UploadDesignConfirmPopup> self(this);
    Quor::AsyncOperationHelper::Select(Quor::CanvasManager::Instance().UploadCanvas(fileName(), _categoryId, _brandIds),
                                       [self](const auto& done) {
                                           // Comes before the success test so that a failed
                                           // upload, or a popup that is gone, also releases the
                                           // shield.
                                           ShieldManager::HideLoading();
                                           auto* popup = self.get();
                                           if (done->success() && popup) {
                                               // Copied out first because closing may end the
                                               // popup's life and its field with it; the callback
                                               // then runs with the popup already closed.
                                               auto onSuccess = popup->_onUploadSuccess;
                                               popup->Close();
                                               if (onSuccess) onSuccess();
                                           }
                                           return Quor::AsyncOperation<>::Success();
                                       });
}

void UploadDesignConfirmPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    CanvasConfirmPopupBase::VisitReferences(v);
    v(_categoryTxt);
    v(_brandTxt);
}

void UploadDesignConfirmPopup::BuildTemplate(Engine::Node& root) {
    auto& popup = root.AddComponent<UploadDesignConfirmPopup>();
    Engine::Node& panel = BuildParts(root, popup);
    auto line = [&](const char* name, const char* label, float y) -> Engine::TextLabel& {
        Engine::UiBuilder row = Engine::UiBuilder(panel).Child(name);
        row.Pos(300, y).Size(560, 60);
        ScreenTemplates::Label(row.node(), "Caption", label, 30, ScreenTemplates::Negative,
                               Engine::TextAlignment::Left);
        Engine::UiBuilder value = row.Child("Value");
        value.Stretch(180, 0, 0, 0);
        auto& text =
            ScreenTemplates::Label(value.node(), "Label", "", 30, ScreenTemplates::Ink, Engine::TextAlignment::Left);
        // Master-data titles are shown as written, without reading tags in them as markup.
        text.richText(false);
        return text;
    };
    // The rows are 60 high and 70 apart (-150 and -220), which leaves a gap of 10.
    popup._categoryTxt.Reset(&line("Category", "カテゴリ", -150));
    popup._brandTxt.Reset(&line("Brand", "ブランド", -220));
}
