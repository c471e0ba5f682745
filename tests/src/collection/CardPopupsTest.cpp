// The received card's account row and the card-id popup as the app wires them: which button a
// row offers and when the Twitter one takes a tap, and the id shown exactly as stored.

#include "CollectionTestSupport.h"
#include "collection/CardIdViewPopup.h"
#include "collection/CollectionHooks.h"
#include "collection/ProfileElementForExchangedNameCard.h"
#include "collection/TextInputObject_ForProfile.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/Text.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/CopyButton.h"

namespace {

using namespace CollectionTest;
using Quor::ProfileElementForExchangedNameCard;

// Rows are built from a template registered on demand under the fixture's canvas, given one Param
// per case and read back through their buttons' active and enabled states. Row() creates the
// component, so it comes before Setup. The Twitter tap is seen through the openTwitter hook, while
// the popup test opens a page first and runs frames until the popup is ready.
class CardPopupsTest : public Fixture {
protected:
    ProfileElementForExchangedNameCard& Row() {
        Engine::TemplateRegistry::Register(
            "ExchangedRow", [](Engine::Node& root) { ProfileElementForExchangedNameCard::BuildTemplate(root); });
        return *Engine::TemplateRegistry::Instantiate("ExchangedRow", canvas)
                    ->GetComponent<ProfileElementForExchangedNameCard>();
    }
    static ProfileElementForExchangedNameCard::Param Param(std::int32_t kind, const std::string& text, bool editable) {
        ProfileElementForExchangedNameCard::Param param;
        param.title = "Twitter";
        param.textContents = {text};
        param.optionalType = static_cast<Quor::Model::Data::DetailProfileType>(kind);
        // Of the kinds used in these tests, only kind 1 is marked as authenticated.
        param.isAuth = kind == 1;
        param.editable = editable;
        return param;
    }
};

TEST_F(CardPopupsTest, AnAccountRowOffersTwitterOnlyForAScreenNameAndCopyForOtherKinds) {
    struct Case {
        std::int32_t kind;
        std::string text;
        bool twitterShown, twitterEnabled, copyShown;
    };
    // A leading "@" is accepted, while an empty name, a space or a name over Twitter's limit of 15
    // characters leaves the button visible but disabled: "sixteen_letters_" has 16. Copy stays
    // enabled in the table even for an empty text.
    const Case cases[] = {
        {1, "abc", true, true, false},
        {1, "@abc_1", true, true, false},
        {1, "", true, false, false},
        {1, "a b", true, false, false},
        {1, "sixteen_letters_", true, false, false},
        {2, "123456", false, true, true},
        {4, "", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " kind " + std::to_string(c.kind));
        auto& row = Row();
        row.Setup(Param(c.kind, c.text, true));
        EXPECT_EQ(row.twitterBtn->node().activeSelf(), c.twitterShown);
        // The enabled state is compared only where the button is shown, so twitterEnabled has no
        // effect in the rows for kinds 2 and 4.
        if (c.twitterShown) {
            EXPECT_EQ(row.twitterBtn->enabled(), c.twitterEnabled);
        }
        EXPECT_EQ(row.copyButton->node().activeSelf(), c.copyShown);
        EXPECT_EQ(row.firstText(), c.text);
        // Read-only whatever the form asked.
        EXPECT_FALSE(row._textInputContents.front()->_button->node().activeSelf());
        // Each case gets a fresh row, so no button state carries over from the one before.
        Engine::Node::DestroyImmediate(row.node());
    }
}

TEST_F(CardPopupsTest, TheTwitterButtonOpensTheRowsAccount) {
    std::vector<std::string> opened;
    // Set after the fixture has wired the app, so this recorder is the hook in effect when the
    // button is invoked.
    Quor::CollectionHooks::hooks().openTwitter = [&](const std::string& name) { opened.push_back(name); };
    auto& row = Row();
    row.Setup(Param(1, "abc", false));
    row.twitterBtn->Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"abc"});
}

TEST_F(CardPopupsTest, TheCardIdPopupShowsTheIdAsStored) {
    OpenPage();
    const std::string id = NewId();
    CardIdViewPopup::Open(std::make_shared<CardIdViewPopup::SceneParam>(id));
    CardIdViewPopup* popup = nullptr;
    // The cast gives null until the popup is current, and the labels are read only once it has
    // loaded. A timeout ends the test here, before popup is dereferenced.
    ASSERT_TRUE(RunUntil([&] {
        popup = dynamic_cast<CardIdViewPopup*>(manager->currentPopup());
        return popup && popup->isSceneLoaded() && manager->isAvalible();
    }));
    EXPECT_EQ(popup->_idText->text(), id);
    EXPECT_EQ(popup->popupPanel()->_label->text(), "名刺ID");
    EXPECT_EQ(popup->popupPanel()->cancel()->_textTMPro->text(), "閉じる");
    popup->popupPanel()->cancel()->Invoke();
    EXPECT_TRUE(RunUntil([&] { return manager->currentPopup() == nullptr; }));
}

} // namespace
