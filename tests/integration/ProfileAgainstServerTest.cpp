// The profile screens against quor-server: the slot page (tabs, save, icon, bulk copy), the
// registration offer and its overwrite popup, and the profile input page of the card set-up,
// driven as a user drives them and checked in the requests that reached the server.

#include "AppAgainstServerFixture.h"

#include "app/SettingScene.h"
#include "collection/CollectionHooks.h"
#include "collection/ProfileElementForOption.h"
#include "collection/ProfileSaveButton.h"
#include "collection/ProfileViewForOption.h"
#include "core/QuorPreferencesTable.h"
#include "editor/tools/CreateCardProfileElementForOption.h"
#include "editor/tools/CreateCardSettingState.h"
#include "editor/tools/ProfileInputScene.h"
#include "editor/tools/ProfilePreviewPopup.h"
#include "engine/scene/Toggle.h"
#include "social/ExportProfileOverwritePopup.h"
#include "social/ExportProfileRegistPopup.h"
#include "social/NameCardDescriptionInfoScene.h"
#include "ui/CommonButton.h"
#include "ui/CommonButtonGroup.h"
#include "ui/CommonToggleButton.h"

namespace {

using namespace QuorTest;
using Model::Data::ProfileInfoData;
using Model::Data::SnsAccountData;
using Progress = TutorialManager::Progress;
using Tag = QuorDefines::ProfileTag;

// Starts from the default profile, so a test names only the fields it cares about and the rest
// keep their default values. Accounts are appended in the order given: {{1, "abc"}} adds one entry
// with typeId 1 and account "abc". The default must come with its sns list already allocated,
// since the loop pushes into it without a check.
std::shared_ptr<ProfileInfoData> Profile(const std::string& producer,
                                         std::vector<std::pair<std::int32_t, std::string>> sns = {}) {
    auto profile = ProfileInfoData::GetDefault();
    profile->producerName = producer;
    for (const auto& [kind, account] : sns) {
        auto entry = std::make_shared<SnsAccountData>();
        entry->typeId = kind;
        entry->account = account;
        profile->sns->push_back(entry);
    }
    return profile;
}

// Gives the tests an app past its tutorial with master data loaded, helpers that act and then wait
// for the screen to come to rest, and a window on the server's call log that starts at the last
// Mark().
class ProfileTest : public AppAgainstServerTest {
protected:
    void SetUp() override {
        AppAgainstServerTest::SetUp();
        // The finished progress is stored before the TutorialManager instance is reset and
        // initialised again, so CoInit runs with End already in the preferences.
        QuorPreferences::tutorialProgress<Progress>().SetValue(Progress::End).Save();
        TutorialManager::EndSelect();
        TutorialManager::ResetInstanceForTesting();
        auto init = AsyncOperationRunner::Run(TutorialManager::Instance().CoInit());
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // half-initialised app.
        ASSERT_TRUE(Until([&] { return init->isDone(); }));
        LoadMasterData();
        // The idol picker is a seam; a test picks through it.
        CollectionHooks::hooks().openIdolIconPopup = [this](std::string title, CollectionHooks::IdolHistory history,
                                                            std::function<void(std::int32_t)> onComplete) {
            // Nothing opens here. The arguments are kept so that a test can check the title and
            // history, then call onComplete with an idol id in place of the user's choice.
            picker = {std::move(title), history, std::move(onComplete)};
        };
    }
    // Writes a slot through UserDataManager and returns once the callback has run. The optional
    // separates "no answer yet" from "answered false". As in the other void helpers, a failed
    // ASSERT marks the test as failed but leaves only this helper; the calling test goes on.
    void SaveSlot(int number, std::shared_ptr<ProfileInfoData> profile) {
        std::optional<bool> saved;
        UserDataManager::UpdateProfile(number, std::move(profile), [&](bool ok) { saved = ok; });
        ASSERT_TRUE(Until([&] { return saved.has_value(); }));
        ASSERT_TRUE(*saved);
    }
    // The page name alone is not enough: the scene change must be over and the loading shield down
    // at the same moment. Returns false when that does not happen in time.
    bool Settled(const std::string& page) {
        return Until([&] { return PageShown() == page && !scenes().isChangingScene() && !ShieldManager::isLoading(); });
    }
    // Returns null if the page does not settle or the current scene is of another type, so callers
    // check the pointer first. Each call opens the page again, and a test must go on with the
    // newly returned pointer.
    NameCardDescriptionInfoScene* OpenSlotPage() {
        NameCardDescriptionInfoScene::Open();
        if (!Settled("NameCardDescriptionInfoScene")) return nullptr;
        Settle(30);
        return dynamic_cast<NameCardDescriptionInfoScene*>(scenes().currentScene());
    }
    // The profile pointer is handed on as it is, not copied. A caller that later compares against
    // its own object passes a Clone.
    ProfileInputScene* OpenInputPage(std::shared_ptr<ProfileInfoData> profile, OpenCanvasType type,
                                     std::vector<std::shared_ptr<SnsAccountData>> unselected = {}) {
        // The set-up page below it, so that back has somewhere to go.
        scenes().ChangeScene<SettingScene>();
        if (!Settled("SettingScene")) return nullptr;
        auto param = std::make_shared<ProfileInputScene::SceneParam>();
        param->profile = std::move(profile);
        param->unselectedOpProfiles = std::move(unselected);
        param->type = type;
        scenes().ChangeScene<ProfileInputScene>(param);
        if (!Settled("ProfileInputScene")) return nullptr;
        Settle(30);
        return dynamic_cast<ProfileInputScene*>(scenes().currentScene());
    }
    // Remembers how many calls the server has logged so far; CallsSince() starts from there. Until
    // the first Mark() the start is 0, so the calls made while preparing the test count too.
    void Mark() { _from = server.Calls().size(); }
    // Matches from the start of "METHOD target". "PUT " finds a PUT to any target, "POST
    // /api/v1/users/me" also finds longer targets that begin that way, and the empty default finds
    // every call.
    std::vector<TestServer::Call> CallsSince(const std::string& prefix = "") {
        std::vector<TestServer::Call> out;
        // Works on one copy of the log, so the bound and the elements belong together even if a
        // further request is logged during the loop.
        const auto calls = server.Calls();
        for (std::size_t i = _from; i < calls.size(); ++i)
            if ((calls[i].method + " " + calls[i].target).rfind(prefix, 0) == 0) out.push_back(calls[i]);
        return out;
    }
    // Returns null if no message popup appears; otherwise waits until the scene manager is
    // available again, so that the next press does not fall into the opening.
    MessagePopup* Dialog() {
        auto* dialog = WaitFor<MessagePopup>();
        if (dialog) Until([&] { return scenes().isAvalible(); });
        Settle(20);
        return dialog;
    }
    // The popup of type T once nothing is opening or closing.
    template <class T>
    T* Popup() {
        T* popup = nullptr;
        // EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_TRUE(Until([&] {
            Settle(2);
            // The popup is looked up only after the first two conditions hold, and finding one
            // ends the wait. On a time-out the result is therefore still null.
            return scenes().isAvalible() && !ShieldManager::isLoading() && (popup = Shown<T>()) != nullptr;
        }));
        return popup;
    }
    // Waits until the current popup is a different one, not until there is none: closing the
    // offer, for example, may bring up the overwrite popup. The old pointer is only compared after
    // the click, never dereferenced.
    void CloseWith(WindowScene* popup, bool ok) {
        ok ? popup->OnClickOk() : popup->OnClickCancel();
        Until([&] { return scenes().currentPopup() != popup; });
        Settle(20);
    }
    // A two-button dialog: OK is its second button; a one-button dialog's only button is the first.
    void Answer(MessagePopup* dialog, bool ok) {
        ok ? dialog->OnClickButton2() : dialog->OnClickButton1();
        Until([&] { return scenes().currentPopup() != dialog; });
        Settle(20);
    }
    // Meant for one-button notices. On a two-button dialog the same press would be Cancel.
    void Dismiss(MessagePopup* dialog) {
        dialog->OnClickButton1();
        Until([&] { return scenes().currentPopup() != dialog; });
        Settle(20);
    }
    // Sets the text and then reports the end of the edit, as leaving the input field would.
    static void Edit(ProfileViewForOption& form, Tag tag, const std::string& text) {
        auto* row = form.FixedRow(tag);
        ASSERT_NE(row, nullptr);
        row->SetText(text);
        row->OnFinishedEdit();
    }
    // Bodies are compared as parsed JSON, so key order and spacing do not matter.
    static nlohmann::json Json(const Model::Data::ProfileInfoData& profile) {
        return nlohmann::json::parse(profile.ToJson());
    }

    // Holds the latest picker request only; each opening replaces it. onComplete is empty until
    // the icon button has been tapped, and calling an empty std::function throws.
    struct Picker {
        std::string title;
        CollectionHooks::IdolHistory history{};
        std::function<void(std::int32_t)> onComplete;
    } picker;
    std::size_t _from = 0;
};

TEST_F(ProfileTest, TheSlotPageShowsEachServerSlotOnItsTabAndSavesTheShownOne) {
    SaveSlot(1, Profile("一番の名前"));
    SaveSlot(3, Profile("三番の名前", {{1, "abc"}}));
    auto* page = OpenSlotPage();
    ASSERT_NE(page, nullptr);
    const auto& slots = page->numberedProfiles();
    ASSERT_EQ(slots.size(), 5u);
    // The index is the slot number. Only slots 1 and 3 were saved, so 0, 2 and 4 are expected to
    // show the placeholder name.
    const std::string names[] = {"名刺　太郎", "一番の名前", "名刺　太郎", "三番の名前", "名刺　太郎"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(slots[i]->number, i);
        EXPECT_EQ(slots[i]->profile->producerName.value_or(""), names[i]) << i;
    }
    // Each placeholder is its own: changing tab 0's leaves tab 4's.
    slots[0]->profile->producerName = "変更";
    EXPECT_EQ(slots[4]->profile->producerName.value_or(""), "名刺　太郎");
    // Put back, so that the change made for this check does not carry over into the tab steps
    // below.
    slots[0]->profile->producerName = "名刺　太郎";

    // Tab 3 shows its Twitter account; tab 2 is edited and saved.
    ASSERT_TRUE(Tap(page->_btnGroup->tabs()[3].get()));
    Settle(20);
    EXPECT_EQ(page->selectTabIndex(), 3);
    // Slot 3 was saved with the single entry {1, "abc"}, which belongs in the first account row.
    EXPECT_EQ(page->_profileView->snsProfileElements().front()->firstText(), "abc");
    ASSERT_TRUE(Tap(page->_btnGroup->tabs()[2].get()));
    Settle(20);
    ASSERT_EQ(page->selectTabIndex(), 2);
    Edit(*page->_profileView, Tag::ProducerName, "新しい名前");
    // Taken before the tap, so the request body is compared with what the form held when the user
    // pressed save, not with what was read back afterwards.
    const auto expected = page->_profileView->GetData();
    Mark();
    ASSERT_TRUE(Tap(page->_saveBtn.get()));
    auto* notice = Dialog();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->titleText(), "保存完了");
    EXPECT_EQ(notice->messageText(), "プロフィールを保存しました。");
    const auto calls = CallsSince();
    // Exactly two calls, in this order: the shown slot is written, then the whole list is fetched
    // again. A write to another slot or a second PUT would fail here.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method + " " + calls[0].target, "PUT /api/v1/users/me/profiles/2");
    EXPECT_EQ(nlohmann::json::parse(calls[0].body), Json(*expected));
    EXPECT_EQ(calls[1].method + " " + calls[1].target, "GET /api/v1/users/me/profiles");
    // The list is asked from the page again after the save, which shows that the edit reached the
    // page's own slots as well as the server.
    EXPECT_EQ(page->numberedProfiles()[2]->profile->producerName.value_or(""), "新しい名前");
    EXPECT_TRUE(page->CheckHasSaved());
}

// Goes through both answers on one page. Cancel must leave tab 0 with the typed text, which is why
// the second tap on tab 1 has to ask again; OK then drops the text and changes the tab.
TEST_F(ProfileTest, ATabChangeWithUnsavedEditsAsksAndCancelKeepsTheEditsAndTheHighlight) {
    auto* page = OpenSlotPage();
    ASSERT_NE(page, nullptr);
    Edit(*page->_profileView, Tag::ProducerName, "未保存");
    ASSERT_TRUE(Tap(page->_btnGroup->tabs()[1].get()));
    auto* ask = Dialog();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->titleText(), "削除確認");
    Answer(ask, false);
    EXPECT_EQ(page->selectTabIndex(), 0);
    EXPECT_EQ(page->_profileView->FixedRow(Tag::ProducerName)->firstText(), "未保存");
    ASSERT_TRUE(Tap(page->_btnGroup->tabs()[1].get()));
    ask = Dialog();
    ASSERT_NE(ask, nullptr);
    Answer(ask, true);
    EXPECT_EQ(page->selectTabIndex(), 1);
    // Slot 1 was never saved in this test, so its tab shows the placeholder and nothing of the
    // edit made on tab 0.
    EXPECT_EQ(page->_profileView->FixedRow(Tag::ProducerName)->firstText(), "名刺　太郎");
}

TEST_F(ProfileTest, TheIconGoesOutOnlyWithTheNextSlotSave) {
    struct Case {
        // icon is the id expected both on the page and in the request; accepted tells whether the
        // server takes it.
        std::int32_t idol, icon;
        bool accepted;
    };
    // Idol 2 has user icon 2; idol 6 has none.
    const Case cases[] = {{2, 2, true}, {6, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idol);
        auto* page = OpenSlotPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(Tap(page->_iconChangeBtn.get()));
        EXPECT_EQ(picker.title, "表示したいアイコンを選択してください");
        EXPECT_EQ(picker.history, CollectionHooks::IdolHistory::Description);
        Mark();
        picker.onComplete(c.idol);
        Settle(30); // past the buttons' tap lock
        // Picking idol 2 gives icon 2, picking idol 6 gives -1. Both are only held on the page at
        // this point, as the empty call list below confirms.
        EXPECT_EQ(page->producerIconId(), c.icon);
        EXPECT_TRUE(page->CheckHasSaved()) << "the icon takes no part";
        EXPECT_TRUE(CallsSince().empty());
        ASSERT_TRUE(Tap(page->_saveBtn.get()));
        auto* notice = Dialog();
        // The lambda is evaluated only when the assertion fails; it then lists the requests sent
        // and the shield state, which tells a save that never started from one still waiting.
        ASSERT_NE(notice, nullptr) << [&] {
            std::string sent;
            for (const auto& call : CallsSince()) sent += call.method + " " + call.target + "; ";
            return sent + (ShieldManager::isLoading() ? "shield up" : "shield down");
        }();
        EXPECT_EQ(notice->titleText(), "保存完了");
        // The icon travels in its own POST, apart from the slot's PUT, and the saved notice may be
        // up before that POST is logged or answered. Hence the wait for both the call and the
        // shield.
        ASSERT_TRUE(Until([&] { return !ShieldManager::isLoading() && !CallsSince("POST /api/v1/users/me").empty(); }));
        const auto posted = CallsSince("POST /api/v1/users/me");
        const auto body = nlohmann::json::parse(posted.front().body);
        // Every field other than icon_id must be null, so that saving an icon sends no value for
        // the user's other data.
        for (const auto& [key, value] : body.items())
            if (key != "icon_id") {
                EXPECT_TRUE(value.is_null()) << key;
            }
        EXPECT_EQ(body["icon_id"], c.icon);
        Settle(30);
        if (!c.accepted) {
            // The refusal's central dialog follows the saved notice.
            Dismiss(notice);
            EXPECT_NE(WaitFor<MessagePopup>(), nullptr);
        } else {
            EXPECT_EQ(UserDataManager::userInfo()->iconId, c.icon);
        }
        // Closes whatever is left, one popup at a time, so that the next case opens the page with
        // nothing on top.
        while (auto* popup = scenes().currentPopup()) {
            popup->Close();
            Until([&] { return scenes().currentPopup() != popup; });
        }
        Settle(20);
    }
    // An icon change alone: back leaves without a dialog and without a request.
    auto* page = OpenSlotPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Tap(page->_iconChangeBtn.get()));
    picker.onComplete(3);
    // Marked after the pick, so the check at the end covers only what the back key causes.
    Mark();
    page->OnPressAndroidBackKey();
    Settle(30);
    EXPECT_EQ(scenes().currentPopup(), nullptr);
    EXPECT_NE(PageShown(), "NameCardDescriptionInfoScene");
    EXPECT_TRUE(CallsSince().empty());
}

// Drives the popups by a list of steps, each step waiting for the popup it expects, so a path that
// skips or adds a popup fails at that step. onComplete must run once whether the path ends in a
// refusal or an overwrite.
TEST_F(ProfileTest, TheOfferRunsOnCompleteExactlyOnceOnEveryPath) {
    auto record = std::make_shared<Model::Data::MycardRegisterInfoData>();
    record->profile = Profile("名刺の名前");
    enum Step { OfferOk, OfferCancel, OverwriteOk, OverwriteCancel, ConfirmOk, ConfirmCancel };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool overwritten;
    };
    const Case cases[] = {
        {"登録しない", {OfferCancel}, false},
        {"登録する then overwrite", {OfferOk, OverwriteOk, ConfirmOk}, true},
        {"overwrite cancel back to the offer", {OfferOk, OverwriteCancel, OfferCancel}, false},
        {"confirm cancel reopens on tab 0", {OfferOk, OverwriteOk, ConfirmCancel, OverwriteOk, ConfirmOk}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores slot 0 for each case. The overwriting cases leave the card's name in it, and
        // the next case expects the original name or has to show a real change.
        SaveSlot(0, Profile("元の名前"));
        int completed = 0;
        ExportProfileRegistPopup::Open(
            record, [&] { ++completed; }, true);
        for (Step step : c.steps) {
            switch (step) {
            case OfferOk:
            case OfferCancel: {
                auto* offer = Popup<ExportProfileRegistPopup>();
                ASSERT_NE(offer, nullptr);
                EXPECT_EQ(offer->popupPanel()->_label->text(), "この名刺で使用したプロフィールを登録しますか？");
                CloseWith(offer, step == OfferOk);
                break;
            }
            case OverwriteOk:
            case OverwriteCancel: {
                auto* overwrite = Popup<ExportProfileOverwritePopup>();
                ASSERT_NE(overwrite, nullptr);
                // Checked on every opening, so the last case also proves that the popup is back on
                // tab 0 after the confirmation was cancelled. Tab 0 is also the slot that gets
                // overwritten.
                EXPECT_EQ(overwrite->selectTabIndex(), 0);
                if (step == OverwriteOk) {
                    // OK leads to the confirmation instead of ending the flow; the next step waits
                    // for that dialog itself.
                    overwrite->OnClickOk();
                    Settle(20);
                } else {
                    CloseWith(overwrite, false);
                }
                break;
            }
            case ConfirmOk:
            case ConfirmCancel: {
                auto* confirm = Dialog();
                ASSERT_NE(confirm, nullptr);
                EXPECT_EQ(confirm->titleText(), "上書き確認");
                EXPECT_EQ(confirm->messageText(), "本当に上書きしますか？");
                Answer(confirm, step == ConfirmOk);
                break;
            }
            }
        }
        // The counter is read only when no popup is left and loading is over, so that a late or
        // second onComplete has had its chance to show.
        ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr && !ShieldManager::isLoading(); }));
        Settle(20);
        EXPECT_EQ(completed, 1);
        const auto slots = NumberedProfileList::FromCache();
        EXPECT_EQ(slots[0]->profile->producerName.value_or(""), c.overwritten ? "名刺の名前" : "元の名前");
    }
}

// One popup serves both choices: the first OK fixes the source, the second copies to the chosen
// target. The cancelling case runs first, while slot 4 is still untouched, because the copying
// case changes it.
TEST_F(ProfileTest, TheBulkCopyGoesSourceThenTargetAndCancelStepsBack) {
    SaveSlot(1, Profile("コピー元"));
    struct Case {
        const char* name;
        bool copy;
    };
    for (const Case& c : {Case{"source, Cancel, Cancel", false}, Case{"source, target, OK", true}}) {
        SCOPED_TRACE(c.name);
        auto* page = OpenSlotPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(Tap(page->_btnGroup->tabs()[1].get()));
        Settle(20);
        ASSERT_TRUE(Tap(page->_copyBtn.get()));
        auto* popup = Popup<ExportProfileOverwritePopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->selectTabIndex(), 1) << "opens on the page's tab";
        EXPECT_EQ(popup->popupPanel()->_label->text(), "一括コピー元を選択してください");
        popup->OnClickOk();
        // The first OK sends nothing; it stores tab 1 as the source. -1 stands for no source
        // chosen.
        EXPECT_EQ(popup->copyBaseIndex(), 1);
        EXPECT_EQ(popup->popupPanel()->_label->text(), "一括コピー先を選択してください");
        // OK stays locked until a target is picked, and the source's own tab is disabled so that a
        // slot cannot be copied onto itself. Tapping tab 4 unlocks OK.
        EXPECT_FALSE(popup->popupPanel()->ok()->enabled());
        EXPECT_FALSE(popup->_btnGroup->tabs()[1]->enabled());
        ASSERT_TRUE(Tap(popup->_btnGroup->tabs()[4].get()));
        Settle(10);
        EXPECT_TRUE(popup->popupPanel()->ok()->enabled());
        Mark();
        // A copy of the name before either answer, for the cancelling branch to compare with.
        const std::string target = page->numberedProfiles()[4]->profile->producerName.value_or("");
        if (c.copy) {
            popup->OnClickOk();
            auto* done = Dialog();
            ASSERT_NE(done, nullptr);
            EXPECT_EQ(done->titleText(), "一括コピー完了");
            // Only PUTs are counted here, so a list refresh after the copy does not disturb the
            // check.
            ASSERT_EQ(CallsSince("PUT ").size(), 1u);
            EXPECT_EQ(CallsSince("PUT ").front().target, "/api/v1/users/me/profiles/4");
            Dismiss(done);
            EXPECT_EQ(page->numberedProfiles()[4]->profile->producerName.value_or(""), "コピー元");
        } else {
            // The first Cancel returns to the source choice with the popup still open, clearing
            // the source and enabling its tab again; the second one closes the popup.
            popup->OnClickCancel();
            EXPECT_EQ(popup->copyBaseIndex(), -1);
            EXPECT_EQ(popup->popupPanel()->_label->text(), "一括コピー元を選択してください");
            EXPECT_TRUE(popup->_btnGroup->tabs()[1]->enabled());
            CloseWith(popup, false);
            EXPECT_TRUE(CallsSince().empty());
            EXPECT_EQ(page->numberedProfiles()[4]->profile->producerName.value_or(""), target);
        }
        EXPECT_EQ(page->selectTabIndex(), 1);
        // Leaves the slot page, so that the next round enters it afresh from another scene.
        scenes().ChangeScene<SettingScene>();
        ASSERT_TRUE(Settled("SettingScene"));
    }
}

TEST_F(ProfileTest, ARefusedWordLeavesTheSetUpStateAsItWas) {
    auto& state = CreateCardSettingState::Instance();
    // The state is a singleton and outlives a single test, so it is reset before its profile is
    // read.
    state.Reset();
    // Two clones keep three objects apart: the state's profile, this reference and the one the
    // page edits. A shared object would let the comparison below pass even if the edit had leaked.
    const auto before = state.profile()->Clone();
    auto* page = OpenInputPage(before->Clone(), OpenCanvasType::NewMode);
    ASSERT_NE(page, nullptr);
    Edit(*page->_profileView, Tag::ProducerName, "ngword");
    Mark();
    ASSERT_TRUE(Tap(page->_decideButton.get()));
    auto* error = Dialog();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->messageText(), "使用できない言葉が含まれています。");
    ASSERT_EQ(CallsSince("POST /api/v1/word-check/profile").size(), 1u);
    // The whole form goes to the word check, not just the edited name.
    EXPECT_EQ(nlohmann::json::parse(CallsSince("POST /api/v1/word-check/profile").front().body),
              Json(*page->_profileView->GetData()));
    // The page must write to the state only after the check has passed; the refusal also keeps the
    // user on the page with the text still there to correct.
    EXPECT_TRUE(state.profile()->Equals(before.get()));
    EXPECT_EQ(PageShown(), "ProfileInputScene");

    // A passing word is written and the page goes back.
    Dismiss(error);
    Edit(*page->_profileView, Tag::ProducerName, "良い名前");
    ASSERT_TRUE(Tap(page->_decideButton.get()));
    ASSERT_TRUE(Settled("SettingScene"));
    EXPECT_EQ(state.profile()->producerName.value_or(""), "良い名前");
}

TEST_F(ProfileTest, TheInputPageLimitsTheSelectedAccountsAndRestoresTheUnselected) {
    auto& state = CreateCardSettingState::Instance();
    state.Reset();
    // Three accounts against a limit of two. They fill the first three rows, so kind 4 sits at
    // index 2.
    auto filled = Profile("選択", {{1, "abc"}, {2, "222"}, {4, "444"}});
    auto* page = OpenInputPage(filled, OpenCanvasType::AutoMode);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->_optionSnsLbl->text(), "※名刺に反映したい項目を2つまで選択してください。");
    auto rows = page->snsProfileElements();
    ASSERT_EQ(rows.size(), 8u) << "one per kind";
    // Reads the rows at the moment of the call, so it reflects the current switches.
    auto selected = [&] {
        std::vector<bool> out;
        for (auto* row : rows) out.push_back(row->isSelected());
        return out;
    };
    // Every row with content starts switched on; the rest are locked while the limit is reached.
    const std::vector<bool> withContent{true, true, true, false, false, false, false, false};
    // All three start on although the limit is two: the limit does not switch off filled rows, it
    // only stops more from being switched on. Row 3, blank and off, is therefore locked.
    EXPECT_EQ(selected(), withContent);
    EXPECT_FALSE(rows[3]->_toggle->_toggle->enabled());
    // Everything off and then two on gives exactly the limit: row 2 is off and now locked,
    // although it has content.
    for (auto* row : rows) row->SetSelect(false);
    rows[0]->SetSelect(true);
    rows[1]->SetSelect(true);
    Settle(2);
    EXPECT_FALSE(rows[2]->_toggle->_toggle->enabled()) << "locked at the limit";
    // One switched off frees every row.
    rows[1]->SetSelect(false);
    Settle(2);
    for (auto* row : rows) EXPECT_TRUE(row->_toggle->_toggle->enabled());

    // Downloaded design with no entries: limit 0, no hint, nothing can be switched on.
    state.downloadDesignProfile = Profile("デザイン");
    // Opening the page again makes the earlier rows stale, so they are read from the new page here
    // and reassigned further down.
    page = OpenInputPage(filled, OpenCanvasType::DownloadedMode);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->snsSelectLimit(), 0);
    EXPECT_EQ(page->_optionSnsLbl->text(), "");
    for (auto* row : page->snsProfileElements())
        if (!row->isSelected()) {
            EXPECT_FALSE(row->_toggle->_toggle->enabled());
        }
    // Removed from the shared state once this mode has been checked.
    state.downloadDesignProfile.reset();

    // An entry left unselected before: its text is back, switched off, and listed again on decide.
    auto previous = std::make_shared<SnsAccountData>();
    previous->typeId = 4;
    previous->account = "以前の444";
    // Kind 4 is present twice, as "444" in the profile and as "以前の444" among the unselected. The
    // unselected text is the one the row must show.
    page = OpenInputPage(filled, OpenCanvasType::AutoMode, {previous});
    ASSERT_NE(page, nullptr);
    rows = page->snsProfileElements();
    auto* kind4 = *std::find_if(rows.begin(), rows.end(),
                                [](auto* row) { return row->optionalType() == Model::Data::DetailProfileType::Orrin; });
    EXPECT_EQ(kind4->firstText(), "以前の444");
    EXPECT_FALSE(kind4->isSelected());
    ASSERT_TRUE(Tap(page->_decideButton.get()));
    ASSERT_TRUE(Settled("SettingScene"));
    // Read after the page has gone back, when decide has written its result to the state.
    const auto unselected = state.unselectedOpProfiles();
    auto listed = std::find_if(unselected->begin(), unselected->end(), [](const auto& e) { return e->typeId == 4; });
    ASSERT_NE(listed, unselected->end());
    EXPECT_EQ((*listed)->account.value_or(""), "以前の444");
}

TEST_F(ProfileTest, LoadingARegisteredSlotSwitchesEveryAccountOffAndFindsItsNumber) {
    SaveSlot(2, Profile("登録済み", {{2, "222"}}));
    SaveSlot(3, Profile("三番"));
    auto* page = OpenInputPage(Profile("今の名前"), OpenCanvasType::AutoMode);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Tap(page->_loadBtn.get()));
    auto* preview = Popup<ProfilePreviewPopup>();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(Tap(preview->_btnGroup->tabs()[3].get()));
    Settle(10);
    // The preview follows the mode of the page that opened it.
    ASSERT_EQ(preview->_profileView->FixedRow(Tag::Idol)->texts().size(), 1u) << "AutoMode shows one idol";
    preview->OnClickLoadUserData();
    Until([&] { return scenes().currentPopup() == nullptr; });
    Settle(10);
    EXPECT_EQ(page->_profileView->FixedRow(Tag::ProducerName)->firstText(), "三番");
    // Slot 3 was saved without accounts, and its number is found again after loading.
    EXPECT_EQ(page->useProfileIndex(), 3);
    // Loading brings in the texts but no selection; the user chooses again which accounts go on
    // the card.
    for (auto* row : page->snsProfileElements()) EXPECT_FALSE(row->isSelected());

    // Slot 2 holds fewer entries than the form rebuilds (blank kinds are dropped): no number.
    page->LoadAndReplaceWithRegisterData(NumberedProfileList::FromCache()[2]->profile->GetFullSNSData());
    // 0 is the result when no slot matches. The data is still loaded, as the name below shows;
    // only the number is missing.
    EXPECT_EQ(page->useProfileIndex(), 0);
    EXPECT_EQ(page->_profileView->FixedRow(Tag::ProducerName)->firstText(), "登録済み");
}

} // namespace
