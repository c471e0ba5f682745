#pragma once
// AutoDesignIdolScene: the idol chooser of automatic design: the idol's name, its illustrations
// usable for automatic design, a live two-sided preview of the shared card with the chosen
// illustration, the idol picker, and (for a downloaded design with several illustration objects)
// the choice of the object whose illustration is replaced. The choice reaches the set-up state
// only on OK.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "card/records/NameCardData.h"
#include "content/MasterDataManager.h"
#include "editor/tools/OpenCanvasType.h"
#include "ui/PageScene.h"
#include "ui/ScrollableList.h"
#include "ui/ScrollableListView.h"

class CommonButton;
namespace Engine {
class TextLabel;
}
class EditableCanvasTwoSidesView;
namespace Quor {
class IdolIconPattern;
}

class AutoDesignIdolScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "AutoDesignIdolScene";
    static void BuildTemplate(Engine::Node& root);

    using GeneralizedMasterData = Quor::Model::Data::MasterDataManager::GeneralizedMasterData;

    struct SceneParam : BaseSceneParam {
        std::shared_ptr<Quor::Model::Data::NameCardData> nameCardData;
        int selectdIdolId = -1;
        std::string selectdIdolMaterial;
        OpenCanvasType openType = OpenCanvasType::None;
    };

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;
    SceneParamPtr GetCommonMenuWindowParam() override;

    void OpenIdolPopup(bool isFirst);
    void OnClickChangeIdolButton() { OpenIdolPopup(false); }
    void SetUpIdol(int idolId, bool fromIdolSelector);
    void SetUpPreviewCardData(const std::string& key);
    void OnClickThumb(const std::string& key);
    void OpenDownloadMaterialPopup(const std::vector<GeneralizedMasterData>& list, std::function<void()> onCanceled);
    void OnClickChangeIllustration();
    void OnSelectedIllustIdol(std::int64_t refKey);
    void OnClickDecideButton();

    int selectdIdolId() const { return _selectdIdolId; }
    const std::string& selectdIdolMaterial() const { return _selectdIdolMaterial; }
    std::int64_t changeIllustTargetRefKey() const { return _changeIllustTargetRefKey; }
    std::vector<Quor::IdolIconPattern*> elements() const;
    std::string idolNameText() const;

    // Template settings.
    Engine::Handle<EditableCanvasTwoSidesView> _cardTwoSidesPreview;
    Engine::Handle<Engine::TextLabel> _titleText;
    std::vector<Engine::Handle<Engine::TextLabel>> _idolNameTexts;
    Engine::Handle<CommonButton> _changeIdolButton, _changeIllustrationButton, _decideButton;
    Engine::Handle<Quor::ScrollableListView> _scrollView;
    Engine::Handle<Quor::IdolIconPattern> _elementTemplate;
    std::vector<Engine::Handle<Engine::Node>> _illustrationUIObjs, _normalUIObjs;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void ShowPreview();

    std::shared_ptr<Quor::Model::Data::NameCardData> _nameCardData;
    int _selectdIdolId = -1;
    std::string _selectdIdolMaterial;
    std::string _idolNameFmt = "{0}";
    std::int64_t _changeIllustTargetRefKey = 0;
    Quor::ScrollableList<Quor::IdolIconPattern> _elementList;
};
