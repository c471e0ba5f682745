// The short thumbnail lists built from their templates over real ".canvas" and ".card" files:
// the nine local slots in order with their titles, empty-slot labels and update dates, the
// 5,000-byte rule, selection in both modes, the flip wave, rebuilding while images load, the
// copy source, the side frame, frameworks without a record, and a card element opening the
// preview.

#include "collection/NameCardCanvasListSetting.h"

#include <fstream>
#include <map>

#include "CollectionTestSupport.h"
#include "card/canvas/NameCardObjectSlots.h"
#include "card/records/NameCardSaveData.h"
#include "collection/NameCardCanvasThumbnailListElement.h"
#include "collection/NameCardSelectMark.h"
#include "collection/NameCardThumbnailListElement.h"
#include "collection/PreviewNameCardPopup.h"
#include "core/StringFormat.h"
#include "ui/CommonButton.h"
#include "ui/QuorColor.h"

namespace {

using namespace CollectionTest;
using Quor::NameCardObjectSlots;
using Element = Quor::NameCardThumbnailListElementBase;
using Slot = Quor::OpenCanvasMyNameCardThumbnailListElement;

// Builds each kind of thumbnail list from its template, sets it up with file names, card ids or
// framework rows, and checks the elements through elementList once the file layer has answered.
// Files are written before SetUp, and an image-changed callback is also set before it, so that no
// early answer is missed. Settle or RunUntil has to come before thumbnails are read, because they
// load on the thread pool over several frames. SlotNames supplies localSave00000 to
// localSave00008, matching the files of the nine local slots.
std::vector<std::string> SlotNames() {
    std::vector<std::string> names;
    for (int i = 0; i < 9; ++i) names.push_back(Quor::Core::StringFormat::Format("localSave{0:D5}", i));
    return names;
}

class CanvasListTest : public Fixture {
protected:
    template <class T>
    NameCardCanvasListSetting& MakeList(Engine::Vector2 elementSize, Engine::Vector2 cardSize) {
        // The builder copies both sizes, so it stays usable after this call has returned.
        return NameCardCanvasListSetting::BuildTemplate(
            Engine::Node::Create("List", canvas), {1500, 900},
            [=](Engine::Node& root) -> Element& { return T::BuildTemplate(root, elementSize, cardSize); });
    }
    NameCardCanvasListSetting& SlotList() { return MakeList<Slot>({480, 340}, {460, 278}); }
    template <class T = Element>
    T& At(NameCardCanvasListSetting& list, int i) {
        // A cast to a reference throws when the element is of another type, so a list built from
        // the wrong template fails at once instead of returning null.
        return dynamic_cast<T&>(*list.elementList[i]);
    }
    // A design in a slot: its thumbnails are real PNGs, so the file is well above 5,000 bytes.
    static constexpr std::int64_t DesignTicks = 639000000000000000;
    // Writes to the slot's own file name, so it takes the place of an empty record that
    // AddEmptyLocalSaveData put there.
    static void SaveDesign(const std::string& slot, const std::string& title) {
        Quor::Model::Data::NameCard::NameCardSaveData record(title, {}, {}, QuorTest::PatternPng(120, 72, 3),
                                                             QuorTest::PatternPng(121, 72, 4), nullptr);
        // A fixed date rather than the clock's, so a test can compare the slot's date exactly.
        record.updatedDate = DesignTicks;
        ASSERT_TRUE(DataHandler::saveData(record, slot + ".canvas", NameCardObjectSlots::LocalFolder));
    }
    // Returns positions in elementList in ascending order, whatever the order of the taps.
    std::vector<int> Selected(NameCardCanvasListSetting& list) {
        std::vector<int> out;
        for (int i = 0; i < list.elementList.Count(); ++i)
            if (list.elementList[i]->isSelecting) out.push_back(i);
        return out;
    }
};

TEST_F(CanvasListTest, TheNineLocalSlotsShowInOrderWithTitlesEmptyLabelsAndTheDesignsDate) {
    NameCardObjectSlots::AddEmptyLocalSaveData();
    // Only the fifth slot gets a design, so index 4 is the one exception in the checks below.
    SaveDesign("localSave00004", "キャンバスE");
    auto& list = SlotList();
    std::map<int, Quor::DateTime> datesAtImageChange;
    // Copies the date at the moment of the callback. Reading it only after Settle would also pass
    // if the date arrived later than the image.
    list.SetOnImageChanged([&](Element& e) { datesAtImageChange[e.buttonIndex] = dynamic_cast<Slot&>(e).updateDate; });
    std::vector<int> clicked;
    list.SetUp(SlotNames(), [&](Element& e) { clicked.push_back(e.buttonIndex); });
    // Waits for nine distinct slots and for the last title, as the image callback alone does not
    // show that the titles have been read.
    ASSERT_TRUE(RunUntil([&] { return datesAtImageChange.size() == 9 && At(list, 8).title() == "キャンバスI"; }));
    Settle();

    ASSERT_EQ(list.elementList.Count(), 9);
    const char* titles[] = {"キャンバスA", "キャンバスB", "キャンバスC", "キャンバスD", "キャンバスE",
                            "キャンバスF", "キャンバスG", "キャンバスH", "キャンバスI"};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        Slot& slot = At<Slot>(list, i);
        EXPECT_EQ(slot.buttonIndex, i);
        EXPECT_EQ(slot.fileName, SlotNames()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(slot.title(), titles[i]);
        EXPECT_EQ(slot.hasThumb(), i == 4);
        EXPECT_EQ(slot.emptySlotShown(), i != 4);
        EXPECT_FALSE(slot.isLastUpdate());
        // Slots start greyed until the screen decides; only the element's own click is bound.
        EXPECT_FALSE(slot.interactable());
    }
    // Three to a row, in input order.
    const auto& rows = list._scrollView->rows();
    // Nine slots at three to a row give three rows, so the second row starts with element 3.
    ASSERT_EQ(rows.size(), 3u);
    // The rows hold elements through their scrolling interface, so the slot is converted to that
    // type before the addresses are compared.
    EXPECT_EQ(rows[1].elements()[0].get(), static_cast<Quor::IScrollableElement*>(&At(list, 3)));
    // The design's date was there when the image-changed callback ran.
    ASSERT_EQ(datesAtImageChange.size(), 9u);
    // The stored ticks come back as a local time, while a slot without a design keeps the minimum
    // date.
    EXPECT_EQ(datesAtImageChange[4], Quor::DateTime(DesignTicks, Quor::DateTimeKind::Local));
    EXPECT_EQ(datesAtImageChange[0], Quor::DateTime::MinValue());
    EXPECT_EQ(datesAtImageChange[4], At<Slot>(list, 4).updateDate);
}

TEST_F(CanvasListTest, ASlotCountsAsFilledAboveFiveThousandBytesEvenWhenItsThumbnailDoesNotLoad) {
    struct Case {
        std::size_t bytes;
        bool emptyShown;
    };
    // The limit itself still counts as empty: 5000 bytes shows the label, 5001 does not.
    const std::vector<Case> cases = {{0, true}, {4999, true}, {5000, true}, {5001, false}, {9000, false}};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        names.push_back(Quor::Core::StringFormat::Format("localSave{0:D5}", static_cast<int>(i)));
        // This test does not call AddEmptyLocalSaveData, so it creates the folder before opening
        // the files. Repeating the call for an existing folder does nothing.
        std::filesystem::create_directories(NameCardObjectSlots::GetAbsolutePath(NameCardObjectSlots::LocalFolder));
        // Bytes that are no canvas record: nothing loads.
        std::ofstream(NameCardObjectSlots::GetAbsolutePath(NameCardObjectSlots::LocalFolder) /
                      (names.back() + ".canvas"))
            << std::string(cases[i].bytes, 'x');
    }
    auto& list = SlotList();
    int imageChanges = 0;
    list.SetOnImageChanged([&](Element&) { ++imageChanges; });
    list.SetUp(names, [](Element&) {});
    Settle();
    // The callback runs once for each slot even though no image loads, five times here.
    EXPECT_EQ(imageChanges, static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].bytes);
        Slot& slot = At<Slot>(list, static_cast<int>(i));
        // No case has a sprite, not even the 9000-byte one, so the label follows the file's size
        // and not the loaded image.
        EXPECT_FALSE(slot._nameCardView->hasSprite());
        EXPECT_EQ(slot.emptySlotShown(), cases[i].emptyShown);
        EXPECT_EQ(slot.updateDate, Quor::DateTime::MinValue());
    }
}

TEST_F(CanvasListTest, SelectionInBothModesAndWhatLeavingOrGreyingDoes) {
    NameCardObjectSlots::AddEmptyLocalSaveData();
    auto& list = MakeList<Quor::NameCardCanvasThumbnailListElement>({480, 340}, {460, 278});
    std::vector<int> clicked;
    list.SetUp(SlotNames(), [&](Element& e) { clicked.push_back(e.buttonIndex); });
    Settle();

    // Outside selectable mode a click only reaches the screen.
    list.elementList[2]->_button->Invoke();
    EXPECT_EQ(clicked, std::vector<int>{2});
    EXPECT_TRUE(Selected(list).empty());

    // With the second argument true, one element at most is selected: tapping 1 and then 5 moves
    // the selection, and tapping 5 again keeps it instead of clearing it.
    list.SetSelectableMode(true, true);
    for (int tap : {1, 5, 5}) {
        list.elementList[tap]->_button->Invoke();
        Settle(1);
        EXPECT_EQ(Selected(list), std::vector<int>{tap});
    }
    // With the second argument false, each tap toggles its own element. The 5 from the single mode
    // is still selected, so the steps are {3, 5}, {3, 5, 7} and, after the second tap on 3, {5,
    // 7}.
    list.SetSelectableMode(true, false);
    for (auto [tap, selected] : {std::pair{3, std::vector<int>{3, 5}}, std::pair{7, std::vector<int>{3, 5, 7}},
                                 std::pair{3, std::vector<int>{5, 7}}}) {
        list.elementList[tap]->_button->Invoke();
        EXPECT_EQ(Selected(list), selected) << tap;
    }
    // Gives the mark's fade time to end, since the alphas below are compared with their final
    // values 1 and 0.
    h.RunFor(0.2);
    EXPECT_TRUE(list.elementList[7]->_selecting->isOn());
    EXPECT_FLOAT_EQ(list.elementList[7]->_selecting->_on->alpha(), 1);
    EXPECT_FLOAT_EQ(list.elementList[7]->_selecting->_off->color().a, 0);

    // Greying deselects and hides the mark, even in selectable mode; a tap then does nothing.
    list.elementList[5]->SetInteractable(false, false, true);
    EXPECT_FALSE(list.elementList[5]->isSelecting);
    EXPECT_FALSE(list.elementList[5]->markShown());
    EXPECT_FALSE(list.elementList[5]->_button->enabled());

    // An element whose mark was hidden is deselected as well when the mode ends.
    list.elementList[7]->_selecting->node().SetActive(false);
    list.SetSelectableMode(false, true);
    EXPECT_TRUE(Selected(list).empty());
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(list.elementList[i]->markShown()) << i;
    // Drops the clicks recorded so far, so the next check sees only the tap made after the mode
    // ended.
    clicked.clear();
    list.elementList[4]->_button->Invoke();
    EXPECT_EQ(clicked, std::vector<int>{4});
    EXPECT_TRUE(Selected(list).empty());
}

TEST_F(CanvasListTest, SideFlipsRunAsAWaveAndEndOnTheSideAsked) {
    std::vector<std::string> ids;
    for (int i = 0; i < 7; ++i) {
        ids.push_back(NewId());
        // Both sides are written, because the flip ends by showing side B's thumbnail.
        WriteCard(ids.back(), CardKind::CollectionCard, true);
    }
    auto& list = MakeList<Quor::NameCardThumbnailListElement>({290, 220}, {270, 163});
    list.SetUp(ids, [](Element&) {});
    // Two-sided cards, as a record's set-up would say.
    for (int i = 0; i < 7; ++i) {
        auto& e = dynamic_cast<Quor::NameCardThumbnailListElement&>(*list.elementList[i]);
        e.hasBothSides = true;
        e.SetUpImage(true, nullptr);
    }
    Settle();

    // The delays repeat in groups of three: 0, 0.05 and 0.15 within a group, plus 0.05 for each
    // group before it. Index 5 is the third of the second group, so it waits 0.15 + 0.05 = 0.20
    // seconds.
    const float expected[] = {0, 0.05f, 0.15f, 0.05f, 0.10f, 0.20f, 0.10f};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(NameCardCanvasListSetting::WaveDelay(i), expected[i]) << i;

    // When each card starts to turn, seen frame by frame.
    const double step = 1.0 / 60;
    // -1 means not yet turning. The check for a negative value below keeps the first frame in
    // which a card has moved and ignores later ones.
    std::vector<double> started(7, -1);
    list.SwapSide(false);
    // Thirty frames cover half a second, well past the longest delay of 0.20 seconds, so each card
    // has time to start.
    for (int frame = 0; frame < 30; ++frame) {
        for (int i = 0; i < 7; ++i) {
            // The angles are read before the frame is run, so frame 0 sees the cards as SwapSide
            // left them. A turn about either axis counts as a start.
            const auto angles = list.elementList[i]->_nameCardView->rectTransform().localEulerAngles();
            if (started[static_cast<std::size_t>(i)] < 0 &&
                (std::fabs(angles.y) > 0.01f || std::fabs(angles.x) > 0.01f))
                started[static_cast<std::size_t>(i)] = frame * step;
        }
        h.RunFrames(1);
    }
    for (int i = 0; i < 7; ++i) {
        // A start is noticed only on whole frames and once the angle is large enough, so up to 2.5
        // frames of lateness, about 0.042 seconds, is accepted. The card at index 5 has to start
        // between 0.20 and about 0.242 seconds. The 1e-9 only absorbs rounding.
        EXPECT_GE(started[static_cast<std::size_t>(i)], expected[i] - 1e-9) << i;
        EXPECT_LE(started[static_cast<std::size_t>(i)], expected[i] + 2.5 * step) << i;
    }
    Settle();
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(list.elementList[i]->isShowingFront()) << i;
        // The width of 51 shows that side B's image is really on the card, beyond the flag having
        // changed.
        EXPECT_EQ(list.elementList[i]->nameCardImage()->sprite()->texture->width(), ThumbBWidth) << i;
    }
}

TEST_F(CanvasListTest, ARebuiltListDropsTheOldElementsLateImages) {
    NameCardObjectSlots::AddEmptyLocalSaveData();
    // Slot 0 holds a real design, so the old and the new first element both have an image to load.
    SaveDesign("localSave00000", "キャンバスA");
    auto& list = SlotList();
    std::vector<Element*> changed;
    list.SetOnImageChanged([&](Element& e) { changed.push_back(&e); });
    list.SetUp(SlotNames(), [](Element&) {});
    // Rebuilt before any read has answered.
    list.ReInitData(std::vector<std::string>{"localSave00000", "localSave00001"});
    ASSERT_TRUE(RunUntil([&] { return changed.size() >= 2; }));
    // Runs on after the two expected callbacks, so that a late answer for one of the nine old
    // elements would still be added to changed and break the exact count below.
    Settle();
    ASSERT_EQ(list.elementList.Count(), 2);
    ASSERT_EQ(changed.size(), 2u);
    // Compares addresses, because the old elements had the same file names and a check by name
    // could not tell them apart.
    EXPECT_EQ(changed[0], list.elementList[0]);
    EXPECT_EQ(changed[1], list.elementList[1]);
    // The old elements' nodes have to be gone from the scroll content as well; any left over would
    // raise the count above two.
    EXPECT_EQ(list._scrollView->scrollRect()->content()->node().childCount(), 2u);
}

TEST_F(CanvasListTest, TheCopySourceAndTheSideFrame) {
    NameCardObjectSlots::AddEmptyLocalSaveData();
    auto& copies = MakeList<Quor::DuplicateCanvasMyNameCardThumbnailListElement>({480, 340}, {460, 278});
    copies.SetUp(SlotNames(), [](Element&) {});
    Settle();
    auto& slot = At<Quor::DuplicateCanvasMyNameCardThumbnailListElement>(copies, 2);
    // The last-update mark is switched on first, so the steps show that the copy-source mark takes
    // its place and that it returns once the copy source is cleared.
    slot.SetActiveLastUpdate(true);
    struct Step {
        bool marked;
        bool sourceShown, lastShown;
    };
    for (const Step& s : {Step{true, true, false}, Step{false, false, true}}) {
        slot.SetCopySource(s.marked);
        EXPECT_EQ(slot.copySourceShown(), s.sourceShown);
        EXPECT_EQ(slot._lastUpdate->activeSelf(), s.lastShown);
    }

    // Built directly on a node without a list, as the frame needs neither files nor a SetUp.
    auto& preview = Quor::PreviewMyCanvasThumbnailListElement::BuildTemplate(Engine::Node::Create("Preview", canvas),
                                                                             {480, 340}, {460, 278});
    // Both sides are shown on the same element, so the second pass also checks that the label and
    // colour of the first are replaced.
    for (const bool front : {true, false}) {
        preview.ShowFrame(front);
        EXPECT_TRUE(preview._frame->node().activeSelf());
        EXPECT_EQ(preview._frameLabel->text(), front ? "表設定" : "裏設定");
        const Engine::Color color = front ? Quor::QuorColor::common().pink : Quor::QuorColor::common().blue;
        EXPECT_EQ(preview._frame->color(), color);
        EXPECT_EQ(preview._frameLabel->color(), color);
    }
    preview.HideFrame();
    EXPECT_FALSE(preview._frame->node().activeSelf());
}

TEST_F(CanvasListTest, AFrameworkWithoutItsRecordStaysGreyAndSilent) {
    auto& list = MakeList<Quor::FrameworkNameCardThumbnailListElement>({360, 260}, {340, 205});
    int changes = 0, clicks = 0;
    list.SetOnImageChanged([&](Element&) { ++changes; });
    Quor::Model::Data::FrameworkData row;
    // The file name is built from the type with three digits and the id with six: type 3 and id 12
    // give "template_003_000012". The test writes no file of that name.
    row.id = 12;
    row.type = 3;
    list.SetUp(std::vector<Quor::Model::Data::FrameworkData>{row}, [&](Element&) { ++clicks; });
    Settle();
    Element& element = *list.elementList[0];
    EXPECT_EQ(element.fileName, "template_003_000012");
    EXPECT_FALSE(element.interactable());
    EXPECT_FALSE(element._button->enabled());
    EXPECT_FALSE(element.hasThumb());
    // Unlike a local slot that fails to load, a framework without its record does not run the
    // image-changed callback.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(CanvasListTest, ACardElementOpensThePreviewOnItsListAtItsIndex) {
    // The popup is opened through the scene manager, so there has to be a page under it first.
    OpenPage();
    std::vector<std::string> ids;
    std::vector<Quor::NameCardView::PreviewItem> items;
    for (int i = 0; i < 3; ++i) {
        ids.push_back(NewId());
        WriteCard(ids.back(), CardKind::CollectionCard, false);
        items.push_back({ids.back(), CardKind::CollectionCard, false, true});
    }
    auto& list = MakeList<Quor::NameCardThumbnailListElement>({290, 220}, {270, 163});
    std::vector<int> pages;
    // The click handler plays the part of the screen: it passes the whole list and the tapped
    // index to the preview, and the last callback records the pages the preview reports. The items
    // are captured by reference and are complete before any tap.
    list.SetUp(ids, [&](Element& e) {
        dynamic_cast<Quor::NameCardThumbnailListElement&>(e).ShowPreview(items, e.buttonIndex,
                                                                         [&](int i) { pages.push_back(i); });
    });
    Settle();
    list.elementList[1]->_button->Invoke();
    PreviewNameCardPopup* popup = nullptr;
    // Besides being current, the popup has to be closeable and input has to be on before its
    // buttons are used.
    ASSERT_TRUE(RunUntil([&] {
        popup = dynamic_cast<PreviewNameCardPopup*>(manager->currentPopup());
        return popup && popup->closeable() && inputOn();
    }));
    Settle();
    EXPECT_EQ(popup->currentIndex(), 1);
    EXPECT_EQ(popup->_mainCardPreview->cardId(), ids[1]);
    // A width of 90 is side A's full image; the thumbnail in the list would be 50.
    EXPECT_EQ(popup->_mainCardPreview->image()->sprite()->texture->width(), FullAWidth);
    popup->_next->Invoke();
    // Moving on from index 1 reports page 2. It is the only entry, so opening the preview reported
    // no page of its own.
    ASSERT_TRUE(RunUntil([&] { return !popup->_mainCardPreview->isAnimating() && inputOn(); }));
    EXPECT_EQ(pages, std::vector<int>{2});
}

} // namespace
