#pragma once
// ExportNameCardScene: the page on which an edited canvas becomes one of the user's own cards. It
// shows both sides as a still preview, the profile (read-only) and the card's name; "完成" runs
// the finishing chain, each step started by the end of the one before: a new card id, the QR
// placeholders replaced by its code, both sides captured, the card registered, its four images
// uploaded, written into the own-card folders, the first card made the exchange card, the canvas
// saved into its slot, the completion message, the profile-slot offer, the home page. Any failure
// before the message leaves the page as it was; the next "完成" starts again with a new id.
//
// A failed upload would leave a registered card without images on the server, so the card is
// withdrawn before the page goes back to idle. Back returns to the editor with the canvas, the
// profile and both undo histories.

#include "api/records/MycardRecords.h"
#include "card/canvas/NameCardObject.h"
#include "core/Hook.h"
#include "editor/CanvasObjectCommands.h"
#include "ui/PageScene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CommonButton;
class EditableCanvasTwoSidesView;

namespace Quor {
class ProfileViewForOption;
class TextInputObject;
} // namespace Quor
namespace Quor::Model::Data {
class NameCardData;
struct ProfileInfoData;
} // namespace Quor::Model::Data

class ExportNameCardScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "ExportNameCardScene";
    static void BuildTemplate(Engine::Node& root);

    using RegisterInfo = std::shared_ptr<Quor::Model::Data::MycardRegisterInfoData>;

    // Where the live card waits, out of sight, between captures.
    static constexpr Engine::Vector3 CANVAS_HIDE_POS{5000, 5000, 0};

    struct SceneParam : BaseSceneParam {
        SceneParam() = default;
        SceneParam(std::shared_ptr<Quor::Model::Data::NameCardData> card,
                   std::shared_ptr<Quor::Model::Data::ProfileInfoData> profileInfo,
                   std::vector<std::shared_ptr<Quor::Editor::CanvasHistory>> stacks, bool newDesign, int profileIndex)
            : cardCanvas(std::move(card)), profile(std::move(profileInfo)), undoRedoStacks(std::move(stacks)),
              isNewDesign(newDesign), useProfileIndex(profileIndex) {}
        std::shared_ptr<Quor::Model::Data::NameCardData> cardCanvas;
        std::shared_ptr<Quor::Model::Data::ProfileInfoData> profile;
        std::vector<std::shared_ptr<Quor::Editor::CanvasHistory>> undoRedoStacks; // side A, side B
        bool isNewDesign = false;
        int useProfileIndex = 0;
    };

    // The profile-slot offer sits above the editor; the composition root links it.
    struct Hooks {
        // ExportProfileRegistPopup.Open(registerData, onComplete, closable).
        Quor::Core::Hook<void(RegisterInfo registerData, std::function<void()> onComplete, bool closable)>
            openProfileRegister{"ExportNameCardScene.openProfileRegister"};
    };
    static Hooks& hooks();

    // Template settings.
    Engine::Handle<Quor::NameCardObject> _nameCard;
    Engine::Handle<EditableCanvasTwoSidesView> _cardCanvasPreview;
    Engine::Handle<Quor::ProfileViewForOption> _profileView;
    Engine::Handle<Quor::TextInputObject> _cardName;
    Engine::Handle<CommonButton> _backBtn;
    Engine::Handle<CommonButton> _createBtn;

    std::optional<Bgm> startBGMSound() const override { return Bgm::bgm_003; }
    SceneParamPtr GetCommonMenuWindowParam() override;
    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void BackScene() override;
    void OnPressAndroidBackKey() override;

    void OnClickCreate();
    void OnClickBack();
    // The profile-slot offer with the last registration record.
    void OpenProfileRegister(std::function<void()> onComplete);

    // What the chain holds now (for tests and the tree snapshot).
    const std::string& cardId() const { return _cardId; }
    bool isFinishing() const { return _isFinishing; }
    const RegisterInfo& registerInfo() const { return _registerInfo; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    using CaptureSides = Quor::NameCardObject::CaptureSides;

    bool hasBack() const;
    void OverrideQr();
    void Capture();
    void OnCaptured(const std::shared_ptr<Quor::AsyncOperation<CaptureSides>>& capture);
    void RequestAndUploadCard(bool useQR, bool useLocalImg);
    void UploadCard(const std::string& url, const std::vector<std::uint8_t>& bytes);
    void OnUploadFinished(bool success);
    void OnUploadComplete();
    void WithdrawCard();
    void UpdateExchangeCard();
    void FinishSaveCard();
    void OnProfileOfferComplete();
    void JumpToHome();
    // The chain ends without a card: the page is as it was, ready for the next "完成".
    void BackToIdle(bool hideLoading);

    std::shared_ptr<SceneParam> _param;
    std::string _fileName;
    std::string _cardId;
    Quor::NameCardObject::CaptureData _sideA;
    Quor::NameCardObject::CaptureData _sideB;
    RegisterInfo _registerInfo;
    int _uploadingCount = 0;
    bool _hasUploadError = false;
    bool _isFinishing = false;
};
