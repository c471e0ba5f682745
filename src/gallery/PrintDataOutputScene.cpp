/*
 * Shows one card, lets the user choose a print format and writes the card's sides as PNG files for
 * the share sheet. Init wires the controls and keeps the preview's rect, InitWithParameter takes
 * the card and turns the preview to suit it, and InitAsync loads the preview and the stored images
 * before the base class finishes. An output works from those loaded images and does not read them
 * again. The normal toggle alone holds the chosen format; the lines, the files and the log ask it
 * through isNormal. Callbacks reach the page through a handle and stop once it is gone.
 */
#include "gallery/PrintDataOutputScene.h"

#include "api/services/LoggingService.h"
#include "api/services/Services.h"
#include "card/canvas/NameCardView.h"
#include "card/model/NameCardCache.h"
#include "card/model/NameCardManager.h"
#include "card/records/NameCardBinaryData.h"
#include "core/AsyncOperationHelper.h"
#include "core/DataHandler.h"
#include "core/DateTime.h"
#include "core/QuorDefines.h"
#include "core/QuorPreferencesTable.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UiBuilder.h"
#include "gallery/PrintOutputImage.h"
#include "gallery/ShareSheetBridge.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/CommonToggleButton.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

#include <exception>

using Quor::ScreenTemplates;
using Quor::ShieldManager;
using Quor::Core::tools::DataHandler;
using PrintDataOutput = TextDefines::PrintDataOutput;

namespace {

// Taken once off a whole width or height, so it covers both opposite edges together, not each
// edge.
constexpr float Padding = QuorDefines::SAFE_PADDING;

// Shared by a load that failed and an output that wrote no file.
void ShowCanNotLoad() { MessagePopup::OpenOK(TextDefines::Error::CanNotLoadNameCardFromLocal()); }

} // namespace

// ---- PrintDataOutputTextDefineObject

void PrintDataOutputTextDefineObject::Apply() {
    // The notes inside the two format boxes are filled here; the boxes' own captions and the swap
    // button's text are set by the page.
    const std::pair<Engine::Handle<Engine::TextLabel>*, const std::string&> labels[] = {
        {&_outputButtonLabel, PrintDataOutput::specifyOutputDestination()},
        {&_noPaddingLabel, PrintDataOutput::noPadding()},
        {&_hasPaddingLabel, PrintDataOutput::hasPadding()},
        {&_outputFormatLabel, PrintDataOutput::outputFormat()},
        {&_cardNoteLabel, PrintDataOutput::cardNote()},
        {&_borderNoteLabel, PrintDataOutput::borderNote()}};
    for (const auto& [label, text] : labels)
        if (auto* l = label->get()) l->text(text);
}

// Visits the base's references first, then the six label handles that Apply fills.
void PrintDataOutputTextDefineObject::VisitReferences(Engine::ReferenceVisitor& v) {
    Quor::TextDefineObjectBase::VisitReferences(v);
    v(_outputButtonLabel);
    v(_noPaddingLabel);
    v(_hasPaddingLabel);
    v(_outputFormatLabel);
    v(_cardNoteLabel);
    v(_borderNoteLabel);
}

// ---- PrintDataOutputScene

SceneBase::SceneParamPtr PrintDataOutputScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          PrintDataOutput::sceneTitle());
}

void PrintDataOutputScene::Init() {
    PageScene::Init();
    if (auto* texts = _textDefines.get()) texts->Apply();
    // Kept before any card is set: InitWithParameter and previewSize work out the portrait scale
    // from this untransformed size.
    if (auto* view = _nameCardView.get()) _cardViewRect = view->rectTransform().sizeDelta();
    const Engine::Handle<PrintDataOutputScene> self(this);
    const std::pair<Engine::Handle<Quor::ToggleButtonCompo>*, const std::string&> toggles[] = {
        {&_normalToggle, PrintDataOutput::normal()}, {&_forPrintToggle, PrintDataOutput::forPrinting()}};
    for (const auto& [handle, text] : toggles)
        if (auto* toggle = handle->get()) {
            // Both toggles join one group and report to the same handler, which is why the handler
            // cannot tell from its argument which format is on.
            toggle->group(_toggleGroup);
            toggle->label(text);
            toggle->AddValueChangedListener([self](bool isOn) {
                if (auto* page = self.get()) page->OnToggleValueChanged(isOn);
            });
        }
    // Read into a local before either toggle is set. The listeners are attached by now, and a
    // change they report writes this same preference, so reading it again for the second toggle
    // could give a different value.
    const bool normal = Quor::QuorPreferences::printOutputNormalToggleOn().GetValue();
    if (auto* toggle = _normalToggle.get()) toggle->isOn(normal);
    if (auto* toggle = _forPrintToggle.get()) toggle->isOn(!normal);
    if (auto* b = _swapBtn.get())
        b->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickSwap();
        });
    if (auto* b = _outputBtn.get())
        b->SetText(PrintDataOutput::specifyOutputDestination()).SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickOutput();
        });
    // Setting a toggle to the state it already has need not report a change, so the lines are
    // sized here as well. No card is set yet at this point and the sizes are the landscape ones;
    // InitWithParameter works them out again.
    UpdateLines();
}

void PrintDataOutputScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A parameter of another type counts as no card, which InitAsync answers with the message.
    _cardData = param ? param->cardData : nullptr;
    // Images of an earlier card must not stay: side B is not loaded for a one-sided card, and
    // neither side is when the preview fails.
    _fullCardSideA.reset();
    _fullCardSideB.reset();
    // A portrait card's images are the card turned a quarter counter-clockwise: the preview turns
    // it back, and the lines take the portrait sizes.
    if (auto* view = _nameCardView.get()) {
        // Turned by a quarter, a 990 x 630 view would stand 990 high, so it is scaled by 630 /
        // 990, about 0.64, and becomes about 401 x 630. A width of zero keeps the scale at 1 and
        // avoids the division.
        const float scale = landscape() || _cardViewRect.x <= 0 ? 1.0f : _cardViewRect.y / _cardViewRect.x;
        view->rectTransform().localEulerAngles({0, 0, landscape() ? 0.0f : -90.0f});
        view->rectTransform().localScale({scale, scale, 1});
    }
    UpdateLines();
}

// Loads in a chain, each step started from the callback of the one before: the preview, side A,
// then side B if the card has one, and last the base InitAsync with onComplete. The two failure
// paths show the message but still hand onComplete to the base, so the page's start is not left
// hanging. If the page goes away midway, the chain ends there and onComplete is not called.
void PrintDataOutputScene::InitAsync(std::function<void()> onComplete) {
    auto* view = _nameCardView.get();
    // The later steps dereference both the card and its optional id without asking again, so this
    // check has to stay ahead of them.
    if (!_cardData || !_cardData->id || !view) {
        sceneManager().CancelLoading();
        ShowCanNotLoad();
        return PageScene::InitAsync(std::move(onComplete));
    }
    const Engine::Handle<PrintDataOutputScene> self(this);
    // The preview opens on the card's front, which is side B only when frontSide says so.
    const bool showSideA = _cardData->frontSide != Quor::Model::Data::FrontSide::B;
    view->Setup(*_cardData->id, Quor::NameCardManager::SavePathType::MyCard, _cardData->hasBothSides, showSideA, false,
                [self, onComplete = std::move(onComplete)](bool loaded) mutable {
                    auto* page = self.get();
                    if (!page) return;
                    if (!loaded) {
                        page->sceneManager().CancelLoading();
                        ShowCanNotLoad();
                        return page->PageScene::InitAsync(std::move(onComplete));
                    }
                    // onComplete is moved from one callback into the next, so each step may use it
                    // once only.
                    page->LoadFullImage(true, [self, onComplete = std::move(onComplete)]() mutable {
                        auto* p = self.get();
                        if (!p) return;
                        // Wrapped so that the same ending serves both cases: handed on as side B's
                        // callback, or called at once for a one-sided card.
                        auto done = [self, onComplete = std::move(onComplete)]() mutable {
                            if (auto* q = self.get()) q->PageScene::InitAsync(std::move(onComplete));
                        };
                        if (p->_cardData->hasBothSides)
                            p->LoadFullImage(false, std::move(done));
                        else
                            done();
                    });
                });
}

// Fetches the stored image of one side into the member for that side. It needs _cardData with an
// id, which InitAsync has checked. onLoaded runs even when no record was found, so a missing side
// does not stop the chain.
void PrintDataOutputScene::LoadFullImage(bool sideA, std::function<void()> onLoaded) {
    const std::string fileName = Quor::NameCardManager::GetFileName(*_cardData->id, sideA);
    const std::string folder = Quor::NameCardManager::GetFolderPath(Quor::NameCardManager::SavePathType::MyCard, false);
    const Engine::Handle<PrintDataOutputScene> self(this);
    Quor::NameCardCache::LoadNameCardAsync(fileName, folder, Engine::Handle<Engine::Object>(this),
                                           [self, sideA, onLoaded = std::move(onLoaded)](auto record) {
                                               auto* page = self.get();
                                               if (!page) return;
                                               // A missing record only means this side outputs nothing.
                                               (sideA ? page->_fullCardSideA : page->_fullCardSideB) = record;
                                               // Called after the member is set, so the next step
                                               // finds this side's result in place.
                                               if (onLoaded) onLoaded();
                                           });
}

void PrintDataOutputScene::SceneStart() {
    PageScene::SceneStart();
    if (auto* b = _swapBtn.get()) {
        // Only the look of the button is set here; OnClickSwap makes its own check and ignores a
        // tap for a one-sided card.
        if (_cardData && _cardData->hasBothSides)
            b->SetButtonColor_Nomal();
        else
            b->SetButtonGrayout();
    }
    UpdateSwapLabel();
}

// Without a card the page counts as landscape, which gives Init usable line sizes.
bool PrintDataOutputScene::landscape() const { return !(_cardData && _cardData->isPortrait); }

// The one source for the chosen format. Without a normal toggle the answer is false, the format
// for printing.
bool PrintDataOutputScene::isNormal() const {
    auto* toggle = _normalToggle.get();
    return toggle && toggle->isOn();
}

bool PrintDataOutputScene::isShowingFrontSide() const {
    auto* view = _nameCardView.get();
    if (!view || !_cardData) return true;
    const bool frontIsA = _cardData->frontSide != Quor::Model::Data::FrontSide::B;
    // The view's front is side A, while the card's front may be either side, so the two are
    // compared. With frontSide B and the view on side B, both are false and the result is true:
    // the card's front is showing.
    return view->isShowingFront() == frontIsA;
}

void PrintDataOutputScene::UpdateSwapLabel() {
    const std::string& text =
        isShowingFrontSide() ? TextDefines::Common::cardSideFront() : TextDefines::Common::cardSideBack();
    if (auto* label = _swapLbl.get())
        label->text(text);
    else if (auto* button = _swapBtn.get())
        button->SetText(text); // the button's own label
}

void PrintDataOutputScene::OnClickSwap() {
    auto* view = _nameCardView.get();
    // A tap during a running swap is dropped, not queued.
    if (!view || !_cardData || !_cardData->hasBothSides || view->isAnimating()) return;
    const Engine::Handle<PrintDataOutputScene> self(this);
    // The label is refreshed from the swap's callback, since it is worked out from the side the
    // view reports at that time.
    view->Swap(0, std::nullopt, [self] {
        if (auto* page = self.get()) page->UpdateSwapLabel();
    });
}

// The argument is ignored because it may come from either toggle: true from the print toggle means
// the opposite of true from the normal one. The state is read from the normal toggle instead,
// saved for the next visit and used to size the red line.
void PrintDataOutputScene::OnToggleValueChanged(bool) {
    Quor::QuorPreferences::printOutputNormalToggleOn().SetValue(isNormal()).Save();
    UpdateLines();
}

// The card as the preview shows it: the view's rect, or for a portrait card the turned view
// scaled into the same height.
Engine::Vector2 PrintDataOutputScene::previewSize() const {
    if (landscape() || _cardViewRect.x <= 0) return _cardViewRect;
    const float scale = _cardViewRect.y / _cardViewRect.x;
    // Width and height change places because of the quarter turn: 990 x 630 gives 630 x 0.64 by
    // 990 x 0.64, about 401 x 630. The scale must match the one InitWithParameter gives the view,
    // or the lines no longer fit the picture.
    return {_cardViewRect.y * scale, _cardViewRect.x * scale};
}

// The preview's units: the green line is the finished size plus 2, the red one what the format
// outputs (on the green line for "通常", the preview's edge for "印刷用").
Engine::Vector2 PrintDataOutputScene::greenLineSize() const {
    const Engine::Vector2 cm = landscape() ? QuorDefines::hMaxSizeNameCard : QuorDefines::vMaxSizeNameCard;
    const Engine::Vector2 rect = previewSize();
    // The padding's share of the full size is taken off the rect. With a padding of 0.8 and a full
    // size of 9.9 x 6.3, a rect of 990 x 630 gives 910 + 2 by 550 + 2.
    return {rect.x * (1 - Padding / cm.x) + 2, rect.y * (1 - Padding / cm.y) + 2};
}

Engine::Vector2 PrintDataOutputScene::redLineSize() const {
    // Zero leaves the trim size alone. With a trim width of 9.1, a full width of 9.9 and a rect
    // 990 wide the line is 910 wide; a padding of 0.8 makes it 990.
    const float padding = isNormal() ? 0.0f : Padding;
    const Engine::Vector2 trim = landscape() ? QuorDefines::hNameCard : QuorDefines::vNameCard;
    const Engine::Vector2 cm = landscape() ? QuorDefines::hMaxSizeNameCard : QuorDefines::vMaxSizeNameCard;
    const Engine::Vector2 rect = previewSize();
    return {(trim.x + padding) / cm.x * rect.x, (trim.y + padding) / cm.y * rect.y};
}

// Has to run after a change of card or format, as the sizes depend on both.
void PrintDataOutputScene::UpdateLines() {
    if (auto* green = _greenLine.get()) green->sizeDelta(greenLineSize());
    if (auto* red = _redLine.get()) red->sizeDelta(redLineSize());
}

// Makes the image at the moment of output, so the format is the one chosen now and not the one at
// loading. An empty result tells OnClickOutput to leave this side out; it is not an error by
// itself.
std::string PrintDataOutputScene::WriteSide(const std::shared_ptr<Quor::Model::Data::NameCardBinaryData>& record,
                                            const std::string& fileName) {
    if (!record || record->binary.empty()) return "";
    const auto image = Quor::PrintOutputImage::Make(record->binary, isNormal(), landscape());
    if (image.empty()) return "";
    return DataHandler::saveBin(image, fileName, OutputFolder).string();
}

void PrintDataOutputScene::OnClickOutput() {
    // The flag stays set from the tap to the end of the callback below, so a second tap meanwhile
    // does not start another output.
    if (_isOutputting || !_cardData) return;
    _isOutputting = true;
    const Engine::Handle<PrintDataOutputScene> self(this);
    ShieldManager::ShowLoading([self] {
        auto* page = self.get();
        if (!page) return;
        // Cleared first and filled only after both sides are done, so an exception on the way
        // leaves no paths of this or the previous output.
        page->_outputPaths.clear();
        try {
            // The old files go before the new ones are written; afterwards the pattern would match
            // the new ones too. Only PNG files in the folder are touched.
            for (const auto& name : DataHandler::GetFileNameList(OutputFolder, "*.png", false))
                DataHandler::DeleteData(name, OutputFolder, false); // one that will not go is left
            // One moment for both names: front and back of one output belong together.
            const auto now = Quor::DateTime::Now();
            const std::string front = page->WriteSide(
                page->_fullCardSideA, Quor::Core::StringFormat::Format(PrintDataOutput::exportFrontCardNameFmt(), now));
            const std::string back =
                page->_cardData->hasBothSides
                    ? page->WriteSide(page->_fullCardSideB,
                                      Quor::Core::StringFormat::Format(PrintDataOutput::exportBackCardNameFmt(), now))
                    : std::string();
            for (const auto& path : {front, back})
                if (!path.empty()) page->_outputPaths.push_back(path);
            // One written side is enough to share; the message is for an output with none.
            if (page->_outputPaths.empty()) {
                ShowCanNotLoad();
            } else {
                // Each path keeps its own place: if only side B was written, the first is missing
                // and the second is given.
                Quor::ShareSheetBridge::Open("", "", front.empty() ? std::nullopt : std::optional(front),
                                             back.empty() ? std::nullopt : std::optional(back));
                page->PostLoggingCardOutput();
            }
        } catch (const std::exception&) {
            // A failed write has shown the storage message.
        }
        // Placed after the try block so that a failed write also lifts the loading shield and
        // allows the next output.
        ShieldManager::HideLoading();
        page->_isOutputting = false;
    });
}

void PrintDataOutputScene::PostLoggingCardOutput() {
    // An output made while a log request is still running is shared as usual but not logged.
    if (_isPostLoggingCardOutput) return;
    _isPostLoggingCardOutput = true;
    auto logging = Quor::Services::Services::Get<Quor::Services::LoggingService>();
    const Engine::Handle<PrintDataOutputScene> self(this);
    Quor::AsyncOperationHelper::Select(logging->PostLoggingCardOutputFormat(isNormal() ? "normal" : "print"),
                                       [self](auto) -> std::shared_ptr<Quor::AsyncOperation<>> {
                                           if (auto* page = self.get()) page->_isPostLoggingCardOutput = false;
                                           return Quor::AsyncOperation<>::Success();
                                       });
}

// Covers the ten handles that BuildTemplate fills. The card and the loaded records are shared
// pointers, not handles, and are not visited.
void PrintDataOutputScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_nameCardView);
    v(_swapBtn);
    v(_swapLbl);
    v(_normalToggle);
    v(_forPrintToggle);
    v(_toggleGroup);
    v(_outputBtn);
    v(_greenLine);
    v(_redLine);
    v(_textDefines);
}

// ---- template

namespace {

// A frame of four thin edges inside a centred rect; its size is set by the page.
Engine::RectTransform& FrameLine(Engine::Node& parent, const char* name, Engine::Color color) {
    Engine::UiBuilder frame = Engine::UiBuilder(parent).Child(name);
    frame.Size(100, 100);
    constexpr float W = 4;
    struct Edge {
        const char* name;
        Engine::Vector2 min, max, pivot, size;
    };
    // Each edge is anchored along one side of the frame, and a size of 0 on that axis makes it as
    // long as the side. The pivot lies on the same side, so the thickness grows inwards: Top spans
    // the full width and reaches 4 units down. Resizing the frame therefore moves the edges
    // without making them thicker.
    const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, W}},
                          {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, W}},
                          {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {W, 0}},
                          {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {W, 0}}};
    for (const Edge& e : edges) {
        Engine::UiBuilder edge = frame.Child(e.name);
        edge.Anchors(e.min, e.max).Pivot(e.pivot).Pos(0, 0).Size(e.size.x, e.size.y);
        ScreenTemplates::Fill(edge.node(), color);
    }
    return frame.rect();
}

// A wide tick box holding its label: a tap anywhere on it switches it.
Quor::ToggleButtonCompo& FormatToggle(Engine::Node& parent, const char* name, float y,
                                      Engine::Handle<Engine::TextLabel>& note) {
    using ST = ScreenTemplates;
    Engine::UiBuilder box = Engine::UiBuilder(parent).Child(name);
    box.Pos(480, y).Size(620, 100);
    ST::Fill(box.node(), ST::PanelFace);
    Engine::UiBuilder off = box.Child("Off");
    off.Stretch(4, 4, 4, 4);
    ST::Fill(off.node(), {0.9f, 0.9f, 0.92f, 1});
    Engine::UiBuilder on = box.Child("On");
    on.Stretch(4, 4, 4, 4);
    ST::Fill(on.node(), ST::Positive);
    Engine::UiBuilder text = box.Child("Label");
    text.Pos(-120, 0).Size(300, 90);
    Engine::TextLabel& label = ST::Label(text.node(), "Text", "", 40, ST::Ink);
    Engine::UiBuilder remark = box.Child("Note");
    remark.Pos(150, 0).Size(300, 90);
    // The note's label goes back to the caller, which keeps it among the page's fixed labels; the
    // caption beside it is set through the toggle in Init.
    note.Reset(&ST::Label(remark.node(), "Text", "", 28, ST::Ink));
    auto& toggle = box.Add<Engine::Toggle>();
    auto& tick = box.Add<Quor::ToggleButtonCompo>();
    tick._toggle.Reset(&toggle);
    tick._onObject.Reset(&on.node());
    tick._offObject.Reset(&off.node());
    tick._lable.Reset(dynamic_cast<Engine::RichText*>(&label)); // the templates' labels are rich texts
    // Starts in the off look; Init sets the real state from the saved choice.
    on.node().SetActive(false);
    return tick;
}

} // namespace

// Builds the tree and fills the handles, but sets no wording: the labels and buttons are made with
// empty text, which Init and UpdateSwapLabel fill in. The format boxes get their toggle group in
// Init too.
void PrintDataOutputScene::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& content = ST::PageLayout(root);
    auto& page = root.AddComponent<PrintDataOutputScene>();
    auto& texts = root.AddComponent<PrintDataOutputTextDefineObject>();
    page._textDefines.Reset(&texts);

    Engine::UiBuilder preview = Engine::UiBuilder(content).Child("Preview");
    // The preview, its legend and the swap button stand in one column clear of the screen's edges.
    preview.Pos(-400, 100).Size(990, 630);
    // The view has the proportions of the full card with its bleed: 990 x 630 units for 9.9 x 6.3
    // cm, or 100 units to the centimetre.
    Engine::Node& card = Engine::UiBuilder(preview.node()).Child("NameCardView").node();
    page._nameCardView.Reset(&Quor::NameCardView::BuildTemplate(card, {990, 630}));
    // Both frames are children of the preview and not of the card view, so the turn and scale of a
    // portrait card do not reach them; previewSize allows for that turn instead.
    page._greenLine.Reset(&FrameLine(preview.node(), "GreenLine", {0.1f, 0.75f, 0.2f, 1}));
    page._redLine.Reset(&FrameLine(preview.node(), "RedLine", {0.9f, 0.1f, 0.1f, 1}));
    Engine::UiBuilder border = Engine::UiBuilder(content).Child("BorderNote");
    border.Pos(-400, -270).Size(990, 90);
    texts._borderNoteLabel.Reset(&ST::Label(border.node(), "Label", "", 28, ST::Ink, Engine::TextAlignment::Left));

    CommonButton& swap = ST::Button(content, "SwapButton", "", ST::HeaderBar, -400, -370, 300, 90);
    page._swapBtn.Reset(&swap);
    // A button finds its own label only once it is created; the template takes it from the tree.
    page._swapLbl.Reset(swap.node().GetComponentInChildren<Engine::TextLabel>(true));

    Engine::UiBuilder format = Engine::UiBuilder(content).Child("OutputFormat");
    format.Pos(480, 360).Size(620, 70);
    texts._outputFormatLabel.Reset(&ST::Label(format.node(), "Label", "", 36, ST::Ink));
    auto& group = Engine::UiBuilder(content).Child("ToggleGroup").Add<Engine::ToggleGroup>();
    page._toggleGroup.Reset(&group);
    page._normalToggle.Reset(&FormatToggle(content, "NormalToggle", 260, texts._noPaddingLabel));
    page._forPrintToggle.Reset(&FormatToggle(content, "ForPrintToggle", 140, texts._hasPaddingLabel));
    Engine::UiBuilder note = Engine::UiBuilder(content).Child("CardNote");
    note.Pos(480, -60).Size(700, 260);
    texts._cardNoteLabel.Reset(&ST::Label(note.node(), "Label", "", 22, ST::Ink, Engine::TextAlignment::Left));

    CommonButton& output = ST::Button(content, "OutputButton", "", ST::Positive, 480, -360, 420, 110);
    page._outputBtn.Reset(&output);
    texts._outputButtonLabel.Reset(output.node().GetComponentInChildren<Engine::TextLabel>(true));
}
