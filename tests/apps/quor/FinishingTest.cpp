// Finishing a card against quor-server, as a user does: the editor's end-of-edit popup, the
// finishing page's "完成", the completion message and the profile-slot offer, then the home page.
// What reached the server is read back from its record of calls and its storage; what the app
// kept, from its data folder. Faults come from the server's fault switch.
#include "EditorAppFixture.h"

#include "api/services/MycardService.h"
#include "api/services/Services.h"
#include "card/model/CanvasManager.h"
#include "card/model/NameCardManager.h"
#include "card/records/NameCardBinaryData.h"
#include "content/UserDataManager.h"
#include "core/QrCodeHelper.h"
#include "editor/CreateNameCardUndoRedoCompo.h"
#include "editor/ExportNameCardScene.h"
#include "engine/device/IStoreReview.h"
#include "engine/io/Files.h"
#include "engine/io/Ulid.h"
#include "engine/render/PngCodec.h"
#include "social/ExportProfileRegistPopup.h"
#include "ui/MessagePopup.h"
#include "ui/ShieldManager.h"
#include "ui/TextInputObject.h"

#include <nlohmann/json.hpp>

namespace {

using namespace EditorTest;
using Call = QuorTest::TestServer::Call;
using Model::Data::UserDataManager;

// Both the length and the parse must pass, so an empty string already fails on its length. The
// tests use this for card ids and for the operation ids sent with calls.
bool IsUlid(const std::string& text) {
    return text.size() == Engine::Io::Ulid::TextLength && Engine::Io::Ulid::Parse(text).has_value();
}

// Fixture for tests that press the finishing page's button and then judge the traffic. A test
// notes server.Calls().size() before the action and hands it to CallsFrom, so calls made by the
// launch or the editor do not count.
class Finishing : public EditorApp {
protected:
    // The recorder is installed before the test body runs and takes the place of the device's
    // store review, so a review request ends up as an entry the test can read.
    void SetUp() override {
        review = std::make_shared<Engine::Device::StoreReviewRecorder>();
        Engine::Device::IStoreReview::Install(review);
    }
    // The installed review service is process-wide; clearing it keeps this test's recorder from
    // receiving the requests of a later test.
    void TearDown() override { Engine::Device::IStoreReview::Install(nullptr); }

    // Gives null both when another page is current and while the finishing page is still loading,
    // so callers check the result. The pointer is only good while that page stays on screen; after
    // a trip to the editor it has to be fetched again.
    ExportNameCardScene* Export() {
        auto* page = dynamic_cast<ExportNameCardScene*>(screens().currentScene());
        return page && page->isSceneLoaded() ? page : nullptr;
    }
    // The editor on a slot, then the end-of-edit popup's finish choice.
    bool ToExport(const std::string& slot = "localSave00000") {
        // The && stops at the first failed script: if the slot's editor never appears, the
        // end-of-edit steps are not tried.
        return Run("open editor " + slot + "\nuntil scene CreateNameCardScene timeout 30\nwait 1") &&
               ToExportFromEditor();
    }
    // Needs the editor to be the current page already. Tests that opened it on their own canvas,
    // or came back to it from the finishing page, start here instead of at ToExport.
    bool ToExportFromEditor() {
        return Run("tap \"編集終了\"\nuntil scene CreateNameCardEditEndPopup timeout 10\nwait 0.5\n"
                   "tap \"完成品として保存\"\nuntil scene ExportNameCardScene timeout 20\nwait 1");
    }
    // "完成" through to the home page: the completion message, its OK, the offer closed.
    bool Finish() {
        // Starts on the finishing page and ends on the home page, from where ToExport can open the
        // next slot. The long first timeout covers registration and uploads; "back" dismisses the
        // profile offer without registering anything.
        return Run(
            "tap \"完成\"\nuntil text \"作成完了\" timeout 60\nexpect text \"MY名刺とキャンバスに保存しました。\"\n"
            "tap \"OK\"\nuntil scene ExportProfileRegistPopup timeout 10\nwait 0.5\nback\n"
            "until scene HomeScene timeout 30\nwait 1");
    }
    // The page back at idle after a failed attempt.
    bool Idle() {
        // Also true before a press has taken effect, since an untouched page is not finishing
        // either. A caller therefore waits for isFinishing() first and calls this afterwards.
        return Until([&] { return Export() && !Export()->isFinishing() && !ShieldManager::isLoading(); }, 60);
    }
    std::vector<Call> CallsFrom(std::size_t first) const {
        // The list is copied once and the start is clamped to its size: with first = 5 and 3
        // recorded calls the result is empty instead of an iterator past the end.
        auto calls = server.Calls();
        return {calls.begin() + static_cast<long>(std::min(first, calls.size())), calls.end()};
    }
    static bool IsStoragePut(const Call& call) {
        // rfind with position 0 matches only at the start of the target, so the card's
        // registration, a PUT to /api/v1/mycards/, is not taken for an upload.
        return call.method == "PUT" && call.target.rfind("/storage/", 0) == 0;
    }
    // A card has up to four local files: full image and thumbnail in separate folders, each with a
    // file name made from the id and the side.
    fs::path CardFile(const std::string& id, bool thumb, bool sideA) const {
        return NameCardObject::GetAbsolutePath(thumb ? "card/my/thumb/" : "card/my/binary/") /
               NameCardManager::GetFileName(id, sideA);
    }
    // True as soon as one of the four possible files exists, so a false result rules out a partly
    // written card as well.
    bool AnyCardFile(const std::string& id) const {
        for (bool thumb : {false, true})
            for (bool sideA : {true, false})
                if (fs::exists(CardFile(id, thumb, sideA))) return true;
        return false;
    }
    std::vector<std::uint8_t> StoredImage(const std::string& id, bool thumb, bool sideA) const {
        // The local file is a record that wraps the image, not a bare PNG, so it is unpacked
        // before it can be compared with the server's copy. A missing file and an unreadable
        // record both give an empty vector; callers assert that it is not empty before comparing.
        auto text = Engine::Io::ReadFileBytes(CardFile(id, thumb, sideA));
        if (!text) return {};
        auto record = Model::Data::NameCardBinaryData::ReadRecordText(*text);
        return record ? record->binary : std::vector<std::uint8_t>{};
    }
    std::shared_ptr<Engine::Device::StoreReviewRecorder> review;
};

// Follows one finish from press to home page. Holding back one upload opens a window in which the
// absence of local files can be checked; after that the order of calls, their bodies and the
// stored bytes are compared.
TEST_F(Finishing, TheFirstCardIsRegisteredUploadedKeptAndBecomesTheExchangeCard) {
    FinishedUser();
    ASSERT_TRUE(ToExport());
    auto* page = Export();
    ASSERT_TRUE(page);
    ASSERT_TRUE(UserDataManager::exchangeCardId().empty());
    // The first storage PUT waits: nothing may be written before the last upload has answered.
    ASSERT_EQ(
        server.Admin("/admin/faults", {{"method", "PUT"}, {"path", "/storage/"}, {"delay_ms", 1500}, {"count", 1}})
            .status,
        200);
    const std::size_t first = server.Calls().size();
    ASSERT_TRUE(Run("tap \"完成\""));
    ASSERT_TRUE(Until(
        [&] {
            // The file check below has to fall within the 1500 ms for which the first upload's
            // answer is held, so the test polls for the upload itself and not for a later sign
            // such as the message.
            auto calls = CallsFrom(first);
            return std::count_if(calls.begin(), calls.end(), IsStoragePut) >= 1;
        },
        30));
    // Read while the finish is still running, as the page is gone once the home page shows. The
    // same id must then turn up in the registration's path, the storage folder, the local file
    // names and the exchange card.
    const std::string id = page->cardId();
    ASSERT_TRUE(IsUlid(id)) << id;
    EXPECT_FALSE(AnyCardFile(id)) << "a file before every upload answered";
    ASSERT_TRUE(Run("until text \"作成完了\" timeout 60\ntap \"OK\"\nuntil scene ExportProfileRegistPopup timeout 10"));
    auto* offer = dynamic_cast<ExportProfileRegistPopup*>(screens().currentPopup());
    ASSERT_TRUE(offer);
    ASSERT_TRUE(offer->registerData());
    EXPECT_EQ(offer->registerData()->name.value_or(""), "キャンバスA") << "the offer carries the finished card";
    EXPECT_TRUE(offer->closeable());
    ASSERT_TRUE(Run("wait 0.5\nback\nuntil scene HomeScene timeout 30\nwait 1"));

    // The registration, the uploads, the exchange card, in that order.
    std::vector<Call> calls;
    // Logging calls are no part of the finish and could fall anywhere between the others; dropping
    // them lets the checks below go by fixed positions.
    for (const auto& call : CallsFrom(first))
        if (call.target.rfind("/api/v1/logging", 0) != 0) calls.push_back(call);
    // Registration at 0, side A's two uploads at 1 and 2, the user update at 3. This is an ASSERT
    // because the lines below index up to calls[3].
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].method, "PUT");
    EXPECT_EQ(calls[0].target, "/api/v1/mycards/" + id);
    EXPECT_TRUE(IsUlid(calls[0].operationId)) << calls[0].operationId;
    // The operation id identifies the request and must not simply reuse the card's id.
    EXPECT_NE(calls[0].operationId, id);
    const auto body = nlohmann::json::parse(calls[0].body);
    EXPECT_EQ(body["name"], "キャンバスA");
    EXPECT_EQ(body["is_favorite"], false);
    EXPECT_EQ(body["has_both_sides"], false) << "side B was not edited";
    EXPECT_EQ(body["is_portrait"], false);
    ASSERT_TRUE(body.contains("card_texts"));
    for (const char* key :
         {"new_design", "use_profile", "use_local_image", "use_qrcode", "use_corv_contents", "use_general_contents"})
        EXPECT_TRUE(body["creation_info"].contains(key)) << key;
    EXPECT_EQ(body["creation_info"]["use_qrcode"], false);
    // One-sided: the server hands out side A's two URLs only.
    EXPECT_TRUE(IsStoragePut(calls[1]) && IsStoragePut(calls[2])) << calls[1].target << " " << calls[2].target;
    EXPECT_EQ(calls[3].method, "POST");
    EXPECT_EQ(calls[3].target, "/api/v1/users/me");
    const auto user = nlohmann::json::parse(calls[3].body);
    EXPECT_EQ(user["exchange_card_id"], id);
    // Fields sent as null pass, so the update may list the other user fields as long as it gives
    // none of them a value.
    for (const auto& [key, value] : user.items())
        EXPECT_TRUE(key == "exchange_card_id" || value.is_null()) << "only the exchange card is sent: " << key;
    EXPECT_EQ(UserDataManager::exchangeCardId(), id);

    // The local files are the uploaded bytes; side B has none.
    const auto full = StoredImage(id, false, true);
    const auto thumb = StoredImage(id, true, true);
    ASSERT_FALSE(full.empty());
    ASSERT_FALSE(thumb.empty());
    EXPECT_FALSE(fs::exists(CardFile(id, false, false)));
    EXPECT_FALSE(fs::exists(CardFile(id, true, false)));
    // The server's file holds the bare image, so it is compared with the unwrapped record. If the
    // server had stored nothing, the read would give no value and the comparison would fail.
    EXPECT_EQ(Engine::Io::ReadFileBytes(server.dataDir() / "storage" / "cards" / id / "side_a" / "card"), full);
    EXPECT_EQ(Engine::Io::ReadFileBytes(server.dataDir() / "storage" / "cards" / id / "side_a" / "thumbnail"), thumb);
    EXPECT_EQ(Engine::Render::PngCodec::ReadResolution(full), (Engine::Render::PngResolution{13779, 13779, 1}));
    // The canvas went back into its slot with the new thumbnail.
    EXPECT_TRUE(fs::exists(NameCardObject::GetAbsolutePath("canvas/local/") / "localSave00000.canvas"));
    EXPECT_TRUE(review->calls().empty()) << "the first card asks for no review";
}

// Finishes three cards in one session: a two-sided one with a QR placeholder, then two more from
// another slot, to see what happens only for the first or the second card.
TEST_F(Finishing, QrPlaceholdersShowTheNewIdAndASecondCardAsksForOneReview) {
    FinishedUser();
    // A two-sided design: side A holds the QR placeholder, side B a text of the user's.
    auto slot = CanvasManager::LoadLocalCanvas("localSave00001", nullptr);
    ASSERT_TRUE(slot);
    auto canvas = CanvasManager::CreateNameCardData(*slot, "localSave00001", "canvas/local/");
    canvas->nameCardSerializeData->ApplySideSetting(true);
    auto* editor = Open(canvas);
    ASSERT_TRUE(editor);
    editor->OnClickAddQrImage();
    Frames(5);
    NameCardObject* card = editor->_nameCard.get();
    ASSERT_TRUE(card);
    // The text goes to the side being shown, so the card is turned to side B for it and back to
    // side A before the editor is left.
    card->Back();
    ASSERT_TRUE(card->AddText("裏面の文字"));
    card->Front();
    Frames(5);
    ASSERT_TRUE(ToExportFromEditor());
    const std::size_t first = server.Calls().size();
    ASSERT_TRUE(Finish());
    const auto calls = CallsFrom(first);
    ASSERT_FALSE(calls.empty());
    // Finish() has already left the page, so the id is cut from the registration's path: what
    // follows the prefix "/api/v1/mycards/". The IsUlid check then also confirms that the first
    // call was the registration.
    const std::string id = calls[0].target.substr(std::string("/api/v1/mycards/").size());
    ASSERT_TRUE(IsUlid(id)) << calls[0].target;
    const auto body = nlohmann::json::parse(calls[0].body);
    EXPECT_EQ(body["has_both_sides"], true);
    EXPECT_EQ(body["creation_info"]["use_qrcode"], true);
    // Two sides with a full image and a thumbnail each make 2 × 2 = 4 uploads, against two for a
    // one-sided card.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), IsStoragePut), 4);
    for (bool thumb : {false, true})
        for (bool sideA : {true, false}) EXPECT_TRUE(fs::exists(CardFile(id, thumb, sideA))) << thumb << sideA;
    // The uploaded side A shows the code of the card's own id.
    const auto uploaded = Engine::Io::ReadFileBytes(server.dataDir() / "storage" / "cards" / id / "side_a" / "card");
    ASSERT_TRUE(uploaded);
    // The picture is flipped vertically before it goes to the QR reader. Reading the new id out of
    // it shows that the placeholder was replaced before the side was rendered, not merely in the
    // card's data.
    auto image = Engine::Render::PngCodec::Decode(*uploaded).FlippedY();
    EXPECT_EQ(Quor::Core::QrCodeHelper::Decode(image.bytes(), image.width(), image.height()), id);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const Call& c) { return c.target == "/api/v1/users/me"; }),
              1)
        << "the first card becomes the exchange card";

    // The second card: one review request; the third: none.
    for (int n = 0; n < 2; ++n) {
        // The same slot serves both rounds; each finish makes a new card from it, which gives the
        // second and the third card.
        ASSERT_TRUE(ToExport("localSave00002"));
        const std::size_t before = server.Calls().size();
        ASSERT_TRUE(Finish());
        const auto later = CallsFrom(before);
        EXPECT_EQ(
            std::count_if(later.begin(), later.end(), [](const Call& c) { return c.target == "/api/v1/users/me"; }), 0)
            << "a later card leaves the exchange card";
        // The recorder is not cleared between rounds, so this is a running total: 0 after the
        // first card, 2 after the second and still 2 after the third.
        EXPECT_EQ(review->calls().size(), 2u) << "request and launch once, after the second card";
    }
    EXPECT_TRUE(QuorPreferences::reviewTimingSecondCard().GetValue());
}

// The design has one side and so two uploads: the first round fails one of them, the second round
// both. Either way the outcome must be a single withdrawal and no trace of the card. Each round
// uses up its faults, so the final press meets a working server.
TEST_F(Finishing, FailedUploadsDecideOnceWithdrawTheCardAndTheNextPressStartsAgain) {
    FinishedUser();
    ASSERT_TRUE(ToExport());
    std::string failed;
    for (int failures : {1, 2}) {
        // Fetched anew in each round, because the first round ends with a trip to the editor and
        // back.
        auto* page = Export();
        ASSERT_TRUE(page);
        ASSERT_EQ(server
                      .Admin("/admin/faults",
                             {{"method", "PUT"}, {"path", "/storage/"}, {"status", 500}, {"count", failures}})
                      .status,
                  200);
        const std::size_t first = server.Calls().size();
        ASSERT_TRUE(Run("tap \"完成\""));
        // The start has to be seen before Idle() is asked; otherwise Idle() could succeed on the
        // page as it was before the press.
        ASSERT_TRUE(Until([&] { return page->isFinishing(); }));
        ASSERT_TRUE(Idle());
        // The central mapping shows the failure; the page itself stays.
        ASSERT_TRUE(Run("wait 1"));
        // Closes however many messages are up. The frames in between give a closed popup time to
        // leave before currentPopup() is read again.
        while (auto* dialog = dynamic_cast<MessagePopup*>(screens().currentPopup())) {
            dialog->Close();
            Frames(30);
        }
        // Declared outside the loop so that the last attempt's id is still there for the
        // comparison with the card that is finally made.
        failed = page->cardId();
        const auto calls = CallsFrom(first);
        // One failed upload does not cancel the other: both are sent even when just one fails, and
        // the decision falls after them.
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(), IsStoragePut), 2) << "both uploads went, one decision";
        const auto withdrawn = std::find_if(calls.begin(), calls.end(), [&](const Call& c) {
            return c.method == "DELETE" && c.target == "/api/v1/mycards/" + failed;
        });
        ASSERT_NE(withdrawn, calls.end()) << "the card without images is withdrawn";
        EXPECT_TRUE(IsUlid(withdrawn->operationId));
        EXPECT_FALSE(AnyCardFile(failed));
        EXPECT_EQ(
            std::count_if(calls.begin(), calls.end(), [](const Call& c) { return c.target == "/api/v1/users/me"; }), 0);
        EXPECT_TRUE(UserDataManager::exchangeCardId().empty());
        EXPECT_EQ(Export(), page) << "the page stays as it was";
        // The server no longer lists it.
        auto cards = Services::Services::Get<Services::MycardService>()->GetMycards();
        // GetMycards answers asynchronously; Until keeps waiting for the reply, and result() is
        // read only after isDone() and success().
        ASSERT_TRUE(Until([&] { return cards->isDone(); }));
        ASSERT_TRUE(cards->success());
        // The list may be absent altogether, which also means that the withdrawn card is not in
        // it.
        if (const auto& list = cards->result()->list) {
            for (const auto& listed : *list) EXPECT_NE(listed->id.value_or(""), failed);
        }
        // Only the first round leaves the page. The second stays on it, so that the final Finish()
        // presses the button on the very page whose attempt failed.
        if (failures == 1) {
            // Back to the editor after a failure, and on again.
            ASSERT_TRUE(Run("tap \"戻る\"\nuntil scene CreateNameCardScene timeout 20\nwait 1"));
            ASSERT_TRUE(ToExportFromEditor());
        }
    }
    // Pressing again on the same page: a new id, and this time the card is made.
    ASSERT_TRUE(Finish());
    // No earlier attempt succeeded, so this is the account's first card and its id can be read
    // from the exchange card setting.
    const std::string made = UserDataManager::exchangeCardId();
    EXPECT_TRUE(IsUlid(made));
    EXPECT_NE(made, failed);
    EXPECT_TRUE(AnyCardFile(made));
}

// Leaves the finishing page twice, by its button and by its back-key handler, and compares canvas
// and undo counts with those taken before the first visit.
TEST_F(Finishing, BackReturnsToTheEditorWithTheCanvasAndBothHistories) {
    FinishedUser();
    ASSERT_TRUE(Run("open editor localSave00000\nuntil scene CreateNameCardScene timeout 30\nwait 1"));
    auto* editor = Page();
    ASSERT_TRUE(editor && editor->_undoRedo.get());
    const auto canvas = editor->nameCardData();
    editor->OnClickAddQrImage();
    Frames(10);
    const auto stacks = editor->_undoRedo->GetUndoRedoStacks();
    // One stack per side, side A at index 0 and side B at index 1; the loop further down relies on
    // there being exactly two.
    ASSERT_EQ(stacks.size(), 2u);
    EXPECT_GE(stacks[0]->undoCount(), 1) << "the added picture is one step of side A";
    const std::size_t first = server.Calls().size();
    ASSERT_TRUE(ToExportFromEditor());
    auto* page = Export();
    ASSERT_TRUE(page && page->_cardName.get());
    EXPECT_EQ(page->_cardName->text(), "キャンバスA") << "the name field starts with the canvas title";
    // The button, then the page's back-key handler: the editor each time with the same canvas and
    // the histories as they were.
    for (const bool button : {true, false}) {
        if (button) {
            ASSERT_TRUE(Run("tap \"戻る\""));
        } else {
            ASSERT_TRUE(Export());
            // Calls the page's handler directly instead of using the script's "back" step, so the
            // page's own reaction is what gets tested.
            Export()->OnPressAndroidBackKey();
        }
        ASSERT_TRUE(Run("until scene CreateNameCardScene timeout 20\nwait 1"));
        ASSERT_TRUE(Page() && Page()->_undoRedo.get());
        EXPECT_EQ(Page()->nameCardData(), canvas) << "the same canvas, not a copy";
        const auto now = Page()->_undoRedo->GetUndoRedoStacks();
        ASSERT_EQ(now.size(), 2u);
        for (std::size_t side = 0; side < 2; ++side) {
            EXPECT_EQ(now[side]->undoCount(), stacks[side]->undoCount()) << side;
        }
        // The first round ended in the editor, so the finishing page is opened again for the
        // back-key round to have something to leave.
        if (button) {
            ASSERT_TRUE(ToExportFromEditor());
        }
    }
    // Visiting the page and going back must not register or withdraw a card. rfind gives 0 only
    // for a target that begins with the prefix, so other calls pass.
    for (const auto& call : CallsFrom(first)) {
        EXPECT_NE(call.target.rfind("/api/v1/mycards/", 0), 0u) << call.target;
    }
}

} // namespace
