// The profile form as a screen builds it: filled from profiles, validated, rebuilt into profiles;
// its idol, memo and Twitter rows; and option rows cloned from a subclass template.

#include "CollectionTestSupport.h"
#include "api/records/IdolMasterRecords.h"
#include "api/records/RecordHooks.h"
#include "collection/CollectionHooks.h"
#include "collection/ProfileElementForExchangedNameCard.h"
#include "collection/ProfileSaveButton.h"
#include "collection/ProfileViewForOption.h"
#include "collection/TextInputObject_ForProfile.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/MessagePopup.h"
#include "ui/QuorColor.h"
#include "ui/TextInputPopup.h"

namespace {

using namespace CollectionTest;
using Quor::ProfileElementForOption;
using Quor::ProfileViewForOption;
using Quor::Model::Data::IdolsData;
using Quor::Model::Data::ProfileInfoData;
using Quor::Model::Data::SnsAccountData;
using Tag = QuorDefines::ProfileTag;

// A form and a received-card row template, as a popup's template holds them.
class FormHolder : public Engine::Component {
public:
    // Both handles are filled on the template by BuildTemplate but read from an instantiated copy
    // by the fixture. VisitReferences must therefore pass each of them on, after the base class
    // has passed its own; a handle added here needs its own line there.
    Engine::Handle<ProfileViewForOption> form;
    Engine::Handle<Quor::ProfileElementForExchangedNameCard> exchanged;
    void VisitReferences(Engine::ReferenceVisitor& v) override {
        Component::VisitReferences(v);
        v(form);
        v(exchanged);
    }
    // Registered under the name "FormHolder" and run to make the template. The received-card row
    // hangs beside the form, not inside it, and is switched off, because it serves only as the
    // pattern that the last test gives to Setup and should not show as a row itself.
    static void BuildTemplate(Engine::Node& root) {
        Engine::UiBuilder area(root);
        area.Size(1400, 900);
        auto& holder = root.AddComponent<FormHolder>();
        Engine::UiBuilder view = area.Child("Form");
        view.Stretch();
        holder.form.Reset(&ProfileViewForOption::BuildTemplate(view));
        Engine::Node& row = Engine::Node::Create("Exchanged", &root);
        holder.exchanged.Reset(&Quor::ProfileElementForExchangedNameCard::BuildTemplate(row));
        row.SetActive(false);
    }
};

// Producer, office and memo texts are the same for every profile, so tests can compare with fixed
// strings. With withSns false the account list stays null, which differs from an empty list:
// GetData has to turn both into a list.
std::shared_ptr<ProfileInfoData> Profile(std::vector<std::int32_t> idols, std::vector<std::pair<int, std::string>> sns,
                                         bool withSns = true) {
    auto profile = std::make_shared<ProfileInfoData>();
    profile->producerName = "名前";
    profile->officeName = "事務所";
    profile->comment = "メモ";
    profile->idolIds = Quor::Model::Data::IntList(idols);
    if (withSns) {
        profile->sns = Quor::Model::Data::RecordList<SnsAccountData>::Empty();
        for (const auto& [kind, account] : sns) {
            auto entry = std::make_shared<SnsAccountData>();
            entry->typeId = kind;
            entry->account = account;
            profile->sns->push_back(entry);
        }
    }
    return profile;
}

// One form serves a whole test. Most tests call Setup on it several times, so what an earlier
// set-up left in the rows is part of what they check.
class ProfileFormTest : public Fixture {
protected:
    ProfileFormTest() {
        // The idol inputs hold names while a profile holds ids, so the form needs this table to
        // translate both ways. Only these three names have an id; other text in an idol input
        // yields none. The hook's lambda holds the shared pointer by value, which keeps the rows
        // alive after the constructor returns.
        auto rows = std::make_shared<std::vector<std::shared_ptr<IdolsData>>>();
        for (auto [id, name] : std::vector<std::pair<int, std::string>>{{1, "一"}, {2, "二"}, {3, "三"}}) {
            auto row = std::make_shared<IdolsData>();
            row->id = id;
            row->idolNameFull = name;
            rows->push_back(row);
        }
        Quor::Model::Data::RecordHooks::hooks().idolRows = [rows] { return rows; };
        Engine::TemplateRegistry::Register("FormHolder", &FormHolder::BuildTemplate);
        // Instantiation looks the template up by name, so it has to follow the registration above.
        holder = Engine::TemplateRegistry::Instantiate("FormHolder", canvas)->GetComponent<FormHolder>();
        form = holder->form.get();
    }
    // Dereferences the result at once: pass only a tag that has a fixed row. Account rows are
    // reached through snsProfileElements() instead.
    ProfileElementForOption& Row(Tag tag) { return *form->FixedRow(tag); }
    // The index is not checked against the number of inputs. After an AutoMode set-up the idol row
    // has one input left, so only 0 is valid there.
    Quor::TextInputObject_ForProfile& Input(Tag tag, int i = 0) { return *Row(tag)._textInputContents[i].get(); }
    // A null id list and an empty one both come back as an empty vector, so comparisons here do
    // not tell them apart.
    static std::vector<int> Ids(const ProfileInfoData& p) { return p.idolIds ? *p.idolIds : std::vector<int>{}; }

    FormHolder* holder = nullptr;
    ProfileViewForOption* form = nullptr;
};

TEST_F(ProfileFormTest, GetDataRebuildsTheProfileFromTheRows) {
    struct Case {
        const char* name;
        std::shared_ptr<ProfileInfoData> profile;
        bool showComment;
        std::vector<int> idols;
        std::vector<std::pair<int, std::string>> sns;
    };
    // In the second case kinds 1 and 2 carry "" and two spaces; both drop out and only kind 4 with
    // "444" is left. The third gives kind 5 before kind 2, passes through GetFullSNSData, and
    // comes back as 2, then 5, without blank entries for other kinds.
    const Case cases[] = {
        {"no account list", Profile({1}, {}, false), true, {1}, {}},
        {"blank accounts vanish", Profile({1, 3}, {{1, ""}, {2, "  "}, {4, "444"}}), true, {1, 3}, {{4, "444"}}},
        {"full form keeps kinds in order",
         Profile({2}, {{5, "555"}, {2, "222"}})->GetFullSNSData(),
         false,
         {2},
         {{2, "222"}, {5, "555"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->Setup(c.profile, true, c.showComment, OpenCanvasType::None);
        auto data = form->GetData();
        EXPECT_EQ(data->producerName.value_or("?"), "名前");
        EXPECT_EQ(data->officeName.value_or("?"), "事務所");
        EXPECT_EQ(Ids(*data), c.idols);
        // A hidden memo row is not set up, yet its text is read.
        EXPECT_EQ(Row(Tag::Memo).node().activeSelf(), c.showComment);
        // The case with the hidden memo comes last, after two set-ups that wrote the same memo
        // into the row. Run first, it would read whatever text the row starts with.
        EXPECT_EQ(data->comment.value_or("?"), "メモ");
        // Also holds for the profile without an account list. It is an ASSERT because the loop
        // below dereferences the list.
        ASSERT_TRUE(data->sns);
        std::vector<std::pair<int, std::string>> sns;
        for (const auto& e : *data->sns) sns.emplace_back(e->typeId, e->account.value_or(""));
        EXPECT_EQ(sns, c.sns);
        Settle(1);
    }
    // Names in input order; an empty input and an unknown name drop out.
    form->Setup(Profile({1, 2, 3}, {}), true, true, OpenCanvasType::None);
    // Traced: the inputs hold 一, "", 三, which gives ids 1 and 3. Once input 0 holds a name outside
    // the table, only 三 still resolves, which gives 3.
    Input(Tag::Idol, 1).text("");
    EXPECT_EQ(Ids(*form->GetData()), (std::vector<int>{1, 3}));
    Input(Tag::Idol, 0).text("知らない名前");
    EXPECT_EQ(Ids(*form->GetData()), (std::vector<int>{3}));
    // The first idol's name is the input's raw text, so it can be non-empty while GetData returns
    // no id for it.
    EXPECT_EQ(form->GetIdol1Name(), "知らない名前");
}

TEST_F(ProfileFormTest, ValidationNeedsTheRequiredRowsAndAuthorisedTwitterText) {
    struct Case {
        const char* name;
        std::string producer;
        std::vector<std::int32_t> idols;
        std::pair<int, std::string> twitter;
        bool authorise;
        bool valid;
    };
    // The blank producer is a full-width space followed by an ordinary one, so the blank check has
    // to cover both. An empty Twitter row does not block validation; text in it does unless it is
    // authorised.
    const Case cases[] = {
        {"complete", "名前", {1}, {1, ""}, false, true},
        {"blank producer", "　 ", {1}, {1, ""}, false, false},
        {"no idol", "名前", {}, {1, ""}, false, false},
        {"typed twitter not authorised", "名前", {1}, {1, "abc"}, false, false},
        {"authorised twitter", "名前", {1}, {1, "abc"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case brings exactly one account entry, so front() below has a row to return.
        auto profile = Profile(c.idols, {c.twitter});
        profile->producerName = c.producer;
        form->Setup(profile, true, true, OpenCanvasType::None);
        auto* twitter = form->snsProfileElements().front();
        // The set-up authorises a row with an account; an edit away from it drops that.
        if (!c.authorise && !c.twitter.second.empty()) {
            // Only the fourth case gets here: "abc" becomes "abcx". OnFinishedEdit must follow
            // SetText, since it is the end of the edit that makes the row compare its text with
            // the authorised account.
            twitter->SetText(c.twitter.second + "x");
            twitter->OnFinishedEdit();
        }
        EXPECT_EQ(form->ValidateFields(), c.valid);
        Settle(1);
    }
    // Ids are shown only with a value and never edited.
    form->Setup(Profile({1}, {}), true, true, "123", "", OpenCanvasType::None);
    EXPECT_TRUE(Row(Tag::UserId).node().activeSelf());
    EXPECT_FALSE(Input(Tag::UserId)._button->node().activeSelf());
    EXPECT_FALSE(Row(Tag::CardId).node().activeSelf());
}

TEST_F(ProfileFormTest, ATwitterRowIsFilledOnlyByAuthorisation) {
    // The hook stores the callback without answering, so the test decides when and how the
    // authorisation ends. It can be called more than once, and the test does so.
    std::optional<Quor::CollectionHooks::TwitterAccountCallback> asked;
    Quor::CollectionHooks::hooks().getTwitterAccount = [&](auto callback) { asked = std::move(callback); };
    int edits = 0;
    form->SetReceiveFinishEditCallback([&] { ++edits; });
    OpenPage();
    form->Setup(Profile({1}, {{1, ""}}), true, true, OpenCanvasType::None);
    auto* row = form->snsProfileElements().front();
    auto& input = *row->_textInputContents.front();
    EXPECT_FALSE(input._button->node().activeSelf());
    EXPECT_FALSE(input._copyButton->node().activeSelf());
    EXPECT_FALSE(input._delButton->node().activeSelf());
    EXPECT_FALSE(row->haveAuth());
    EXPECT_EQ(row->_checkmark->color(), Quor::QuorColor::checkmark().NG);
    // Unauthorised: the authorise button asks first.
    row->_authButton->Invoke();
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<MessagePopup*>(manager->currentPopup()); }));
    auto* ask = dynamic_cast<MessagePopup*>(manager->currentPopup());
    EXPECT_EQ(ask->titleText(), "Twitter認証");
    // Being the current popup is not enough: the scene manager must also be available again before
    // the dialog's button is pressed.
    ASSERT_TRUE(RunUntil([&] { return manager->isAvalible(); }));
    ask->OnClickButton2();
    ASSERT_TRUE(RunUntil([&] { return asked.has_value(); }));
    // An abandoned authorisation leaves the row; a linked account fills it.
    (*asked)(std::nullopt, std::nullopt);
    // Two empty answers mean the authorisation was given up: the text stays empty and the
    // finish-edit callback does not run.
    EXPECT_EQ(row->firstText(), "");
    EXPECT_EQ(edits, 0);
    (*asked)(std::string("42"), std::string("linked"));
    // The second argument becomes the row's text; "42", the first, does not appear in it. One
    // successful answer counts as one finished edit, which is how a listener such as the form's
    // owner hears of it.
    EXPECT_EQ(row->firstText(), "linked");
    EXPECT_TRUE(row->haveAuth());
    EXPECT_EQ(row->_checkmark->color(), Quor::QuorColor::checkmark().OK);
    EXPECT_EQ(edits, 1);
    EXPECT_TRUE(form->ValidateFields());
}

TEST_F(ProfileFormTest, IdolRowsKeepOneNameAndTakeOneIdolInAutomaticDesign) {
    form->Setup(Profile({1, 2, 3}, {}), true, true, OpenCanvasType::None);
    // Reads the delete button of each input afresh on every call, in input order, so the same
    // lambda serves after each deletion.
    auto dels = [&] {
        std::vector<bool> shown;
        for (auto& input : Row(Tag::Idol)._textInputContents) shown.push_back(input->_delButton->node().activeSelf());
        return shown;
    };
    EXPECT_EQ(dels(), (std::vector<bool>{true, true, true}));
    // Deleting empties an input in place and does not move the later names up. From 一, 二, 三 the
    // first deletion leaves 一, "", 三; the second leaves only 三, and its delete button disappears
    // with the others.
    Input(Tag::Idol, 1).OnClickDelButton();
    EXPECT_EQ(Row(Tag::Idol).texts(), (std::vector<std::string>{"一", "", "三"}));
    EXPECT_EQ(dels(), (std::vector<bool>{true, false, true}));
    Input(Tag::Idol, 0).OnClickDelButton();
    EXPECT_EQ(dels(), (std::vector<bool>{false, false, false})) << "the last idol stays";
    // A pick through the idol picker names the idol.
    std::function<void(std::int32_t)> pick;
    std::string title;
    Quor::CollectionHooks::hooks().openIdolIconPopup = [&](std::string t, auto, auto onComplete) {
        title = t;
        pick = onComplete;
    };
    Input(Tag::Idol, 1).OnClickEditButton();
    EXPECT_EQ(title, "担当するアイドルを選んでください");
    // Inputs 0 and 1 are empty by now. Idol 2 goes into input 1, the one whose edit button was
    // pressed, so the ids read 2, 3 in input order.
    pick(2);
    EXPECT_EQ(Ids(*form->GetData()), (std::vector<int>{2, 3}));

    // AutoMode: one input, for good; the other names are lost.
    form->Setup(Profile({1, 2, 3}, {}), true, true, OpenCanvasType::AutoMode);
    EXPECT_EQ(Row(Tag::Idol).texts(), std::vector<std::string>{"一"});
    EXPECT_EQ(Ids(*form->GetData()), std::vector<int>{1});
    // Has to be the last step: the inputs removed by AutoMode do not return, so even a normal
    // set-up with three idols shows one from here on.
    form->Setup(Profile({1, 2, 3}, {}), true, true, OpenCanvasType::None);
    EXPECT_EQ(Row(Tag::Idol).texts().size(), 1u);
}

TEST_F(ProfileFormTest, TheMemoIsFourLinesOfThirtyBytesThroughTheTextPopup) {
    OpenPage();
    form->Setup(Profile({1}, {}), true, true, OpenCanvasType::None);
    struct Case {
        Tag tag;
        int limit, lines;
    };
    // The limit applies to each line, not to the whole text: the memo popup reports 30 just as the
    // one-line rows do.
    for (const Case& c : {Case{Tag::Memo, 30, 4}, Case{Tag::ProducerName, 30, 1}, Case{Tag::Position, 30, 1}}) {
        Input(c.tag).OnClickEditButton();
        ASSERT_TRUE(RunUntil([&] { return dynamic_cast<TextInputPopup*>(manager->currentPopup()); }));
        auto* popup = dynamic_cast<TextInputPopup*>(manager->currentPopup());
        ASSERT_TRUE(RunUntil([&] { return manager->isAvalible(); }));
        EXPECT_EQ(popup->inputLimit(), c.limit);
        EXPECT_EQ(popup->_header->text(), "文字入力");
        if (c.tag == Tag::Memo) {
            // Five full lines: four are kept.
            const std::string line(30, 'a');
            // Goes in as 5 * 30 letters and 4 line breaks, 154 bytes. The row ends up with 4 * 30
            // letters and 3 breaks, 123 bytes, with no break left at the end.
            popup->_input->SetTextWithoutNotify(line + "\n" + line + "\n" + line + "\n" + line + "\n" + line);
        } else {
            popup->_input->SetTextWithoutNotify("短い");
        }
        popup->OnClickOk();
        // The row is read, and the next popup opened, only after this one is gone.
        ASSERT_TRUE(RunUntil([&] { return manager->currentPopup() == nullptr; }));
        if (c.tag == Tag::Memo) {
            const std::string kept(30, 'a');
            EXPECT_EQ(Row(Tag::Memo).firstText(), kept + "\n" + kept + "\n" + kept + "\n" + kept);
        } else {
            EXPECT_EQ(Row(c.tag).firstText(), "短い");
        }
    }
}

TEST_F(ProfileFormTest, RowsClonedFromASubclassTemplateKeepTheirTypeAndTheirOwnHandles) {
    // The last argument replaces the form's own account row as the pattern for cloning. The fixed
    // rows are not affected by it.
    form->Setup(Profile({1}, {{1, "abc"}, {2, "222"}}), false, true, OpenCanvasType::None, holder->exchanged.get());
    const auto rows = form->snsProfileElements();
    ASSERT_EQ(rows.size(), 2u);
    // A clone must keep the subclass, be a different node from the pattern, and have its handles
    // redirected. A handle still pointing into the pattern would make every clone share one button
    // or input.
    for (auto* row : rows) {
        auto* exchanged = dynamic_cast<Quor::ProfileElementForExchangedNameCard*>(row);
        ASSERT_NE(exchanged, nullptr);
        EXPECT_NE(&row->node(), &holder->exchanged->node());
        EXPECT_EQ(exchanged->twitterBtn->node().parent(), &row->node()) << "points into the copy";
        EXPECT_EQ(exchanged->_textInputContents.front()->node().parent(), &row->node());
    }
    EXPECT_EQ(rows[0]->firstText(), "abc");
    // The pattern itself is inactive, so the form has to switch each clone on.
    EXPECT_TRUE(rows[0]->node().activeSelf());
    // The save button greys while the form does not validate, and then refuses.
    OpenPage();
    Engine::UiBuilder save = Engine::UiBuilder(*canvas).Child("Save");
    save.node().AddComponent<Engine::Button>();
    auto& button = save.Add<Quor::ProfileSaveButton>();
    std::vector<std::string> saved;
    // The button is bound to the form before the set-up below, so it reads the form's contents
    // when pressed, not when bound.
    button.SetProfileView(form, [&](auto profile) { saved.push_back(profile->producerName.value_or("")); });
    form->Setup(Profile({1}, {}), true, true, OpenCanvasType::None);
    button.OnClickSave();
    EXPECT_EQ(saved, std::vector<std::string>{"名前"});
    // SetText alone does not end an edit; OnFinishedEdit tells the form, which is when the button
    // can learn that validation changed.
    Row(Tag::ProducerName).SetText("");
    Row(Tag::ProducerName).OnFinishedEdit();
    // A handler given through SetOnClick is also held back by validation: the press opens the
    // failure dialog, and "other" is not added to the one saved name.
    button.SetOnClick([&] { saved.push_back("other"); });
    button.Invoke();
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<MessagePopup*>(manager->currentPopup()); }));
    EXPECT_EQ(dynamic_cast<MessagePopup*>(manager->currentPopup())->titleText(), "保存失敗");
    EXPECT_EQ(saved.size(), 1u);
}

} // namespace
