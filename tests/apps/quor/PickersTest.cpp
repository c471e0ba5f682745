// The idol chooser, the material picker and the image side menus on the real screens, against a
// quor-server whose content the first launch downloads: the idol histories per purpose, the name
// filter, a chooser that must be answered; the picker's tabs, its memory and the tint of white
// thumbnails; the six image menus, and an illustration change undone and redone.
#include "EditorAppFixture.h"

#include "card/canvas/MaterialObjectBase.h"
#include "content/QuorCommonMaterial.h"
#include "content/QuorIdolMaterial.h"
#include "core/TextDefines.h"
#include "editor/tools/IdolIconPopup.h"
#include "editor/tools/MaterialObjectPickerWindow.h"
#include "editor/tools/MaterialPreviewElementView.h"
#include "engine/scene/Screen.h"
#include "engine/scene/ScrollRect.h"
#include "engine/testing/Harness.h"
#include "src/card/canvas/LiveCardTestSupport.h"
#include "ui/CommonButton.h"
#include "ui/MessagePopup.h"
#include "ui/SideMenuWindow.h"
#include "ui/TextInputPopup.h"

namespace {

using namespace EditorTest;
using Type = IdolIconPopup::HistoryType;
using Group = MaterialObjectPickerWindow::PickGroup;
using Kind = CreateNameCardScene::SideMenuKind;
using CreateNameCard = TextDefines::CreateNameCard;

class Pickers : public EditorApp {
protected:
    Pickers() : EditorApp([](Quor::Server::ServerOptions& options) { options.seedContent = true; }) {}

    template <class T>
    T* Shown() {
        T* popup = nullptr;
        Until([&] {
            popup = dynamic_cast<T*>(screens().currentPopup());
            return popup && popup->isSceneLoaded() && screens().isAvalible();
        });
        return popup;
    }
    IdolIconPopup* OpenIdolPicker(Type type, std::function<void(int)> onComplete = nullptr, bool closeable = true) {
        auto param = std::make_shared<IdolIconPopup::SceneParam>();
        param->type = type;
        param->closeable = closeable;
        param->onComplete = std::move(onComplete);
        IdolIconPopup::Open(param);
        return Shown<IdolIconPopup>();
    }
    bool Closed() {
        return Until([&] { return !screens().currentPopup() && screens().isAvalible(); });
    }
    // Taps the node's centre, as a finger would (past the buttons' tap lock on either side).
    bool TapAt(const Engine::Node& node) {
        const auto p = Engine::Testing::ScreenCenterOf(node);
        return Run("wait 0.3\ntap " + std::to_string(static_cast<int>(p.x)) + " " +
                   std::to_string(static_cast<int>(static_cast<float>(Engine::Screen::height()) - p.y)) + "\nwait 0.3");
    }
    // Adds the cell's material: a tap, and OK to the download question when its full image is not
    // on the device yet; the editor then closes the picker.
    bool Add(MaterialPreviewElementView& cell) {
        if (!TapAt(cell._contentButton->node())) return false;
        if (Until([&] { return dynamic_cast<MessagePopup*>(screens().currentPopup()) != nullptr; }, 1) &&
            !Run("wait 0.5\ntap \"OK\""))
            return false;
        return Until([&] { return MaterialObjectPickerWindow::Find() == nullptr && screens().isAvalible(); }, 30);
    }
    static std::vector<int> Ids(const Quor::PoolableScrollList<IdolIconController>& list) {
        std::vector<int> ids;
        for (const auto& c : list) ids.push_back(c->idolId);
        return ids;
    }
    // Picks an idol in the open chooser: a tap on its cell when the grid shows it.
    bool Pick(IdolIconPopup& popup, int idolId) {
        for (auto* view : popup._idolScrollView->showingElementViews())
            if (auto* cell = dynamic_cast<IdolIconView*>(view);
                cell && cell->controller() && cell->controller()->idolId == idolId)
                return TapAt(cell->_button->node()) && Closed();
        popup.OnClickIdolIcon(idolId); // an id the master data does not know, as a stored history may hold
        return Closed();
    }
    MaterialObjectPickerWindow* Picker() {
        MaterialObjectPickerWindow* picker = nullptr;
        Until([&] {
            return (picker = MaterialObjectPickerWindow::Find()) && picker->isSceneLoaded() && screens().isAvalible();
        });
        return picker;
    }
    std::vector<std::string> Keys(const MaterialObjectPickerWindow& picker) {
        std::vector<std::string> keys;
        for (const auto& c : picker.elementList()) keys.push_back(c->materialKey);
        return keys;
    }
    MaterialPreviewElementView* Cell(MaterialObjectPickerWindow& picker, const std::string& key) {
        for (auto* view : picker._scrollView->showingElementViews())
            if (auto* cell = dynamic_cast<MaterialPreviewElementView*>(view); cell && cell->materialKey == key)
                return cell;
        return nullptr;
    }
    std::vector<std::string> MenuLabels() {
        std::vector<std::string> labels;
        for (const auto& entry : Page()->lv1Param()) labels.push_back(entry.label);
        return labels;
    }
    static std::string IdolKey(Model::Data::QuorIdolMaterialType type, int id) {
        return Model::Data::QuorIdolMaterialSaveData::GetKey(type, id);
    }
};

TEST_F(Pickers, TheIdolHistoryIsPerPurposeOldestFirstAtMostFourAndShownNewestFirst) {
    FinishedUser(FirstLaunchWithContent);
    std::vector<int> handed;
    for (int id : {7, 12, 3, 9, 12}) {
        IdolIconPopup* popup = OpenIdolPicker(Type::Material, [&](int picked) { handed.push_back(picked); });
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Pick(*popup, id)) << id;
    }
    EXPECT_EQ(handed, (std::vector<int>{7, 12, 3, 9, 12}));
    EXPECT_EQ(QuorPreferences::historyIdolMaterialIds().GetValue(), (std::vector<std::int32_t>{7, 3, 9, 12}));
    IdolIconPopup* popup = OpenIdolPicker(Type::Material);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Ids(popup->historyList()), (std::vector<int>{12, 9, 3, 7}));
    // Every fixture idol has an icon: the grid by display order.
    EXPECT_EQ(Ids(popup->idolList()), (std::vector<int>{8, 3, 6, 1, 4, 7, 2, 5}));
    ASSERT_TRUE(Pick(*popup, 5));
    EXPECT_EQ(QuorPreferences::historyIdolMaterialIds().GetValue(), (std::vector<std::int32_t>{3, 9, 12, 5}));
    EXPECT_TRUE(QuorPreferences::historyIdolDesignGalleryIds().GetValue().empty());

    // Purposes outside 1..6 read and write the profile's history.
    popup = OpenIdolPicker(static_cast<Type>(9));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Pick(*popup, 2));
    EXPECT_EQ(QuorPreferences::historyIdolProfileIds().GetValue(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(IdolIconPopup::GetHistoryIdolIds(static_cast<Type>(-1)), (std::vector<int>{2}));
    // A cancel hands nothing over and keeps the history.
    popup = OpenIdolPicker(Type::Material, [&](int picked) { handed.push_back(picked); });
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Run("tap \"閉じる\""));
    ASSERT_TRUE(Closed());
    EXPECT_EQ(handed.size(), 5u);
    EXPECT_EQ(QuorPreferences::historyIdolMaterialIds().GetValue(), (std::vector<std::int32_t>{3, 9, 12, 5}));
}

TEST_F(Pickers, TheNameFilterMatchesAnyNameInEitherCaseAndAppliesWhenItsEntryCloses) {
    FinishedUser(FirstLaunchWithContent);
    struct Case {
        const char* filter;
        std::vector<int> listed; // by display order
    };
    const Case cases[] = {
        {"k", {3, 4, 7, 2, 5}}, // English names with a "K" or "k", by display order
        {"rIN", {2}},           // "Rin Kisaragi", whatever the case
        {"ゆきの", {4}},        // the kana name
        {"如月", {2}},          // the full name
        {"zzz", {}},            // nothing: the alert
        {"", {8, 3, 6, 1, 4, 7, 2, 5}},
    };
    IdolIconPopup* popup = OpenIdolPicker(Type::Profile);
    ASSERT_NE(popup, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        ASSERT_TRUE(Run("tap \"絞り込み\"\nuntil scene TextInputPopup timeout 10\nwait 0.5"));
        auto* entry = Shown<TextInputPopup>();
        ASSERT_NE(entry, nullptr);
        entry->_input->text(c.filter);
        ASSERT_TRUE(Run("tap \"OK\"\nwait 1"));
        popup = Shown<IdolIconPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->filterText(), c.filter);
        EXPECT_EQ(Ids(popup->idolList()), c.listed);
        EXPECT_EQ(popup->_filterLbl->text(), *c.filter ? "ON" : "OFF");
        EXPECT_EQ(popup->_idolAlertRoot->activeSelf(), c.listed.empty());
        if (c.listed.empty()) {
            EXPECT_EQ(popup->_idolAlert->text(), "条件に合うアイドルがいません");
        }
    }
}

TEST_F(Pickers, AChooserThatMustBeAnsweredAndTheUserIconPurpose) {
    FinishedUser(FirstLaunchWithContent);
    int picked = 0;
    IdolIconPopup* popup = OpenIdolPicker(
        Type::Auto, [&](int id) { picked = id; }, false);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->popupPanel()->cancel()->node().activeSelf());
    popup->OnClickShield();
    ASSERT_TRUE(Run("back\nwait 1"));
    EXPECT_EQ(Shown<IdolIconPopup>(), popup) << "neither the shield nor the back key closes it";
    ASSERT_TRUE(Pick(*popup, 6));
    EXPECT_EQ(picked, 6);

    // The profile description lists idols with a user icon (fixtures: 1 to 4), shown as user icons.
    popup = OpenIdolPicker(Type::Description);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Ids(popup->idolList()), (std::vector<int>{3, 1, 4, 2}));
    for (const auto& c : popup->idolList()) EXPECT_TRUE(c->isUserIcon);
}

TEST(MaterialPickerTint, OnlyWhiteOrNothingIsTintedGrey) {
    using C = Engine::Color32;
    const struct {
        const char* name;
        std::vector<C> pixels;
        bool grey;
    } cases[] = {
        {"all white", {{255, 255, 255, 255}, {255, 255, 255, 128}}, true},
        {"fully transparent", {{0, 0, 0, 0}, {12, 40, 200, 0}}, true},
        {"a coloured pixel", {{255, 255, 255, 255}, {255, 254, 255, 255}}, false},
        {"colour under no alpha, white above", {{10, 10, 10, 0}, {255, 255, 255, 255}}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(MaterialPreviewElementView::IsWhiteOnly(c.pixels), c.grey) << c.name;
}

TEST_F(Pickers, ThePickerListsByTabRemembersTheCommonTabAndAddsWhatIsTapped) {
    FinishedUser(FirstLaunchWithContent);
    ASSERT_NE(Open(CanvasTest::Design({CanvasTest::Text("x", {0, 300, 0})})), nullptr);
    using T = Model::Data::QuorIdolMaterialType;
    // The idol group: always tab 0, one idol's materials of the tab's type.
    MaterialObjectPickerWindow::Open(Group::Idol, nullptr, 2);
    MaterialObjectPickerWindow* picker = Picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Keys(*picker), std::vector<std::string>{IdolKey(T::IdolBgOn, 2)});
    EXPECT_EQ(picker->_categoryButtons[0]->GetTextColor(), Engine::Color::white());
    EXPECT_NE(picker->_categoryButtons[1]->GetTextColor(), Engine::Color::white());
    const struct {
        int tab;
        std::vector<std::string> keys;
    } idolTabs[] = {{1, {IdolKey(T::IdolBgOff, 2)}}, {2, {IdolKey(T::IdolSign, 2)}}, {3, {IdolKey(T::SozaiLogo, 2)}}};
    for (const auto& c : idolTabs) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(TapAt(picker->_categoryButtons[static_cast<std::size_t>(c.tab)]->node()));
        Frames(3);
        EXPECT_EQ(Keys(*picker), c.keys);
        EXPECT_FALSE(picker->_emptyText->activeSelf());
    }
    // An idol without materials: the empty text.
    MaterialObjectPickerWindow::Open(Group::Idol, nullptr, 99);
    ASSERT_TRUE(Until([&] {
        auto* open = MaterialObjectPickerWindow::Find();
        return open && open->idolIndex() == 99 && open->isSceneLoaded() && screens().isAvalible();
    }));
    picker = Picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(Keys(*picker).empty());
    EXPECT_TRUE(picker->_emptyText->activeSelf());

    // The common group from the footer: a tap on the third tab's first cell adds it and is remembered.
    ASSERT_TRUE(Run("tap @FooterMenu/Common\nwait 1"));
    picker = Picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->group(), Group::Common);
    EXPECT_EQ(picker->lastTabIndex(), 0);
    ASSERT_TRUE(TapAt(picker->_categoryButtons[2]->node()));
    Frames(3);
    ASSERT_FALSE(Keys(*picker).empty());
    const std::string tapped = Keys(*picker).front();
    MaterialPreviewElementView* cell = Cell(*picker, tapped);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->_dlDoneBadgeImage->activeSelf()) << "a common material is added at once";
    ASSERT_TRUE(Add(*cell));
    Frames(3);
    auto* added = dynamic_cast<Quor::MaterialObjectBase*>(Page()->_nameCard->currentFocusObject());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->materialKey(), tapped);
    EXPECT_EQ(Page()->lastSideMenu(), Kind::Icon);
    EXPECT_EQ(Page()->materialMenuResult()->lastTabIndex, 2);
    ASSERT_TRUE(Run("tap @FooterMenu/Common\nwait 1"));
    picker = Picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->lastTabIndex(), 2) << "the common group reopens on the tab last used";
}

TEST_F(Pickers, EachImageKindOpensItsMenuAndAnIllustrationChangeIsUndoneAndRedoneOnItsOwn) {
    FinishedUser(FirstLaunchWithContent);
    ASSERT_NE(Open(CanvasTest::Design({CanvasTest::Text("x", {0, 300, 0})})), nullptr);
    using T = Model::Data::QuorIdolMaterialType;
    auto labels = [](std::initializer_list<const std::string& (*)()> getters) {
        std::vector<std::string> out;
        for (auto get : getters) out.push_back(get());
        return out;
    };
    // An idol illustration through the footer: idol 1, its first illustration.
    ASSERT_TRUE(Run("tap @FooterMenu/Idol\nwait 1"));
    IdolIconPopup* popup = Shown<IdolIconPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->type(), Type::Material);
    ASSERT_TRUE(Pick(*popup, 1));
    MaterialObjectPickerWindow* picker = Picker();
    ASSERT_NE(picker, nullptr);
    MaterialPreviewElementView* cell = Cell(*picker, IdolKey(T::IdolBgOn, 1));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(Add(*cell));
    Frames(3);
    auto* illustration = dynamic_cast<Quor::MaterialObjectBase*>(Page()->_nameCard->currentFocusObject());
    ASSERT_NE(illustration, nullptr);
    EXPECT_EQ(illustration->materialKey(), IdolKey(T::IdolBgOn, 1));
    EXPECT_EQ(Page()->lastSideMenu(), Kind::IdolIcon);
    EXPECT_EQ(MenuLabels(),
              labels({&CreateNameCard::leftMenuLock, &CreateNameCard::leftMenuMove, &CreateNameCard::param2Size,
                      &CreateNameCard::leftMenuTrimming, &CreateNameCard::leftMenuShadow,
                      &CreateNameCard::leftMenuOutLine, &CreateNameCard::leftMenuChangeIllustration}));

    // The QR code's menu: lock, move, size.
    Page()->OnClickAddQrImage();
    Frames(3);
    EXPECT_EQ(Page()->lastSideMenu(), Kind::Restriction);
    EXPECT_EQ(MenuLabels(),
              labels({&CreateNameCard::leftMenuLock, &CreateNameCard::leftMenuMove, &CreateNameCard::param2Size}));
    // A photo's: the special processing last.
    Page()->FirstFocus(Page()->_nameCard->AddRawImage(CanvasTest::Picture(64, 48)));
    Frames(3);
    EXPECT_EQ(Page()->lastSideMenu(), Kind::Crop);
    EXPECT_EQ(MenuLabels(),
              labels({&CreateNameCard::leftMenuLock, &CreateNameCard::leftMenuMove, &CreateNameCard::param2Size,
                      &CreateNameCard::leftMenuTrimming, &CreateNameCard::leftMenuShadow,
                      &CreateNameCard::leftMenuOutLine, &CreateNameCard::leftMenuSpecial}));
    EXPECT_EQ(Page()->lv1Param()[6].subTitleLabel, CreateNameCard::windowTitleSpecialProcess());

    // The change: idol 2's illustration in place of idol 1's, one undoable step of its own.
    Page()->FirstFocus(illustration);
    Frames(3);
    Page()->lv1Param()[6].onClick();
    popup = Shown<IdolIconPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->type(), Type::MaterialChange);
    EXPECT_EQ(popup->popupPanel()->labelText(), CreateNameCard::idolChangePopupTitle());
    ASSERT_TRUE(Pick(*popup, 2));
    picker = Picker();
    ASSERT_NE(picker, nullptr);
    cell = Cell(*picker, IdolKey(T::IdolBgOn, 2));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(Add(*cell));
    Frames(5);
    EXPECT_EQ(QuorPreferences::historyMaterialChangeIds().GetValue(), (std::vector<std::int32_t>{2}));
    auto key = [&]() -> std::string {
        for (auto* o : Page()->_nameCard->GetAllObjects())
            if (auto* m = dynamic_cast<Quor::IdolMaterialObject*>(o)) return m->materialKey();
        return "";
    };
    EXPECT_EQ(key(), IdolKey(T::IdolBgOn, 2));
    auto& undo = *Page()->_undoRedo;
    undo.OnClickUndo();
    Frames(3);
    EXPECT_EQ(key(), IdolKey(T::IdolBgOn, 1)) << "undo of the change";
    undo.OnClickRedo();
    Frames(3);
    EXPECT_EQ(key(), IdolKey(T::IdolBgOn, 2)) << "redo of the change";
    // Back past the photo and the QR code to before the illustration's Add, and forward again: the
    // Add brings back its own illustration.
    for (int i = 0; i < 4; ++i) undo.OnClickUndo();
    Frames(3);
    EXPECT_EQ(key(), "");
    undo.OnClickRedo();
    Frames(3);
    EXPECT_EQ(key(), IdolKey(T::IdolBgOn, 1)) << "redo of the original Add";
}

} // namespace
