#pragma once
// CreateCardSettingScene: the card set-up page between the canvas slot chooser and the editor,
// for a blank design (NewMode), a framework design (AutoMode) and a downloaded gallery design
// (DownloadedMode); any other mode, or a downloaded design that cannot be read, cancels the page
// change. The first visit builds the card; later visits (back from the format page, a chooser or
// the profile page) only apply the set-up state's choices again. OK asks the own-card count under
// the loading shield and opens the editor with the card, then empties the state; back empties it
// too.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "api/records/ProfileRecords.h"
#include "card/records/NameCardData.h"
#include "core/Hook.h"
#include "editor/tools/OpenCanvasType.h"
#include "ui/PageScene.h"

class CommonButton;
class EditableCanvasTwoSidesView;

class CreateCardSettingScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "CreateCardSettingScene";
    static void BuildTemplate(Engine::Node& root);

    using NameCardData = Quor::Model::Data::NameCardData;
    using ProfileInfoData = Quor::Model::Data::ProfileInfoData;

    struct SceneParam : BaseSceneParam {
        SceneParam() = default;
        SceneParam(OpenCanvasType t, std::string file, std::string downloaded)
            : type(t), fileName(std::move(file)), slDownloadedCanvas(std::move(downloaded)) {}
        OpenCanvasType type = OpenCanvasType::None;
        std::string fileName;           // the local slot the design goes into
        std::string slDownloadedCanvas; // DownloadedMode: the downloaded design's file
    };

    // What the editor is opened with; the editor sits above this layer, so the root links it.
    struct EditorParam {
        std::shared_ptr<NameCardData> nameCardData;
        std::shared_ptr<ProfileInfoData> profile;
        bool isCardReachLimit = false;
        int useProfileIndex = 0;
    };
    struct Hooks {
        // Opens the card editor on a new design (isOpenFromCreateCardSetting, isNewDesign).
        Quor::Core::Hook<void(EditorParam)> openEditor{"CreateCardSettingScene.openEditor"};
    };
    static Hooks& hooks();

    SceneParamPtr GetCommonMenuWindowParam() override;
    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;
    void BackScene() override;

    void OnClickChangeShape();
    void OnClickFramework();
    void OnClickIdol();
    void OnClickProfile();
    void OnClickDecided();

    OpenCanvasType type() const { return _type; }
    const std::string& title() const { return _title; }
    const std::shared_ptr<NameCardData>& nameCardData() const { return _nameCardData; }

    // Template settings.
    Engine::Handle<EditableCanvasTwoSidesView> _cardTwoSidesPreview;
    Engine::Handle<CommonButton> _changeShapeBtn, _frameworkBtn, _idolBtn, _profileBtn, _okBtn;
    Engine::Handle<Engine::Node> _frameworkNotesTxtObj;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void SetUpNewMode(std::function<void()> onComplete);
    void SetUpAutoMode(std::function<void()> onComplete);
    void SetUpDownloadedMode(std::function<void()> onComplete);
    // The framework design is always landscape and two-sided.
    void FinishAutoMode(std::function<void()> onComplete);
    void ShowCard();
    void Cancel(std::function<void()> onComplete);

    std::shared_ptr<NameCardData> _nameCardData;
    std::shared_ptr<ProfileInfoData> _profile;
    OpenCanvasType _type = OpenCanvasType::None;
    std::string _canavasFileName;
    std::string _slDownloadedCanvas;
    std::string _title;
    bool _deciding = false;
};
