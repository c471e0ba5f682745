#pragma once
// PrintDataOutputScene: one own card as PNG files for printing, handed to the share sheet. The
// user picks "通常" (the finished 9.1 x 5.5 cm) or "印刷用" (with the bleed, 9.9 x 6.3 cm), both
// at 350 dpi; the choice is remembered. A green line on the preview marks the finished size, a
// red one what is output. "出力先指定" writes side A and, for a two-sided card, side B into
// "print" under the data root (after deleting the PNGs of the last output), opens the share
// sheet with them and logs the format on the server (one log request at a time, silent).
//
// Both files of one output carry the same timestamp; a stored image that is not a card image
// writes no file, and an output that wrote none says so instead of sharing nothing.

#include "api/records/MycardRecords.h"
#include "core/TextDefineComponent.h"
#include "engine/scene/Math.h"
#include "ui/PageScene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CommonButton;
namespace Engine {
class TextLabel;
class ToggleGroup;
class RectTransform;
} // namespace Engine
namespace Quor {
class NameCardView;
class ToggleButtonCompo;
} // namespace Quor
namespace Quor::Model::Data {
class NameCardBinaryData;
}

// The page's fixed labels, each optional, filled from the text table once on creation.
class PrintDataOutputTextDefineObject : public Quor::TextDefineObjectBase {
public:
    Engine::Handle<Engine::TextLabel> _outputButtonLabel;
    Engine::Handle<Engine::TextLabel> _noPaddingLabel;
    Engine::Handle<Engine::TextLabel> _hasPaddingLabel;
    Engine::Handle<Engine::TextLabel> _outputFormatLabel;
    Engine::Handle<Engine::TextLabel> _cardNoteLabel;
    Engine::Handle<Engine::TextLabel> _borderNoteLabel;

    // Fills every label present; the page calls it once it is created.
    void Apply();
    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

class PrintDataOutputScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "PrintDataOutputScene";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::shared_ptr<Quor::Model::Data::MycardInfoData> cardData;
        SceneParam() = default;
        explicit SceneParam(std::shared_ptr<Quor::Model::Data::MycardInfoData> card) : cardData(std::move(card)) {}
    };

    // The folder under the data root that holds the last output.
    static constexpr const char* OutputFolder = "print";

    // Template settings.
    Engine::Handle<Quor::NameCardView> _nameCardView;
    Engine::Handle<CommonButton> _swapBtn;
    Engine::Handle<Engine::TextLabel> _swapLbl;
    Engine::Handle<Quor::ToggleButtonCompo> _normalToggle;
    Engine::Handle<Quor::ToggleButtonCompo> _forPrintToggle;
    Engine::Handle<Engine::ToggleGroup> _toggleGroup;
    Engine::Handle<CommonButton> _outputBtn;
    Engine::Handle<Engine::RectTransform> _greenLine;
    Engine::Handle<Engine::RectTransform> _redLine;
    Engine::Handle<PrintDataOutputTextDefineObject> _textDefines;

    SceneParamPtr GetCommonMenuWindowParam() override;
    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;

    void OnClickSwap();
    void OnClickOutput();
    void OnToggleValueChanged(bool isOn);

    bool isNormal() const;
    // The card's front side is shown (the label reads "表面").
    bool isShowingFrontSide() const;
    bool isPostLoggingCardOutput() const { return _isPostLoggingCardOutput; }
    // The files the last output wrote, side A first.
    const std::vector<std::string>& outputPaths() const { return _outputPaths; }
    Engine::Vector2 greenLineSize() const;
    Engine::Vector2 redLineSize() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    bool landscape() const;
    Engine::Vector2 previewSize() const;
    void UpdateSwapLabel();
    void UpdateLines();
    void LoadFullImage(bool sideA, std::function<void()> onLoaded);
    // Writes one side; "" when there is no image for it.
    std::string WriteSide(const std::shared_ptr<Quor::Model::Data::NameCardBinaryData>& record,
                          const std::string& fileName);
    void PostLoggingCardOutput();

    std::shared_ptr<Quor::Model::Data::MycardInfoData> _cardData;
    Engine::Vector2 _cardViewRect;
    std::shared_ptr<Quor::Model::Data::NameCardBinaryData> _fullCardSideA;
    std::shared_ptr<Quor::Model::Data::NameCardBinaryData> _fullCardSideB;
    bool _isPostLoggingCardOutput = false;
    bool _isOutputting = false;
    std::vector<std::string> _outputPaths;
};
