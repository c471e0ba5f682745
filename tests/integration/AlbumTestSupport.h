#pragma once
// The received-card and own-card albums against quor-server: cards seeded on the server, the
// albums opened as the home page opens them, thumbnails tapped like a user, and what reached the
// server read back from its request record.

#include "AppAgainstServerFixture.h"

#include "app/SettingScene.h"
#include "collection/NameCardAlbumSceneBase.h"
#include "collection/PoolableNameCardThumbnailElementView.h"
#include "core/QuorPreferencesTable.h"

namespace QuorTest {

class AlbumAgainstServerTest : public AppAgainstServerTest {
protected:
    void SetUp() override {
        AppAgainstServerTest::SetUp();
        using Progress = TutorialManager::Progress;
        QuorPreferences::tutorialProgress<Progress>().SetValue(Progress::End).Save();
        TutorialManager::EndSelect();
        TutorialManager::ResetInstanceForTesting();
        auto init = AsyncOperationRunner::Run(TutorialManager::Instance().CoInit());
        ASSERT_TRUE(Until([&] { return init->isDone(); }));
    }
    nlohmann::json Seed(int own, int received, int favorites = 0) {
        auto answer = server.Admin(
            "/admin/seed-cards", {{"user_id", userId}, {"own", own}, {"received", received}, {"favorites", favorites}});
        EXPECT_EQ(answer.status, 200) << answer.body;
        return answer.json();
    }
    bool Settled(const std::string& page) {
        return Until([&] { return PageShown() == page && !scenes().isChangingScene() && !ShieldManager::isLoading(); });
    }
    template <class Page>
    Page* Open(SceneBase::SceneParamPtr param = nullptr) {
        // The scene manager keeps a page that is already shown: leave it first.
        if (PageShown() == Page::ClassName) {
            scenes().ChangeScene<SettingScene>();
            if (!Settled("SettingScene")) return nullptr;
        }
        scenes().ChangeScene<Page>(std::move(param));
        if (!Settled(std::string(Page::ClassName))) return nullptr;
        Settle(30);
        return dynamic_cast<Page*>(scenes().currentScene());
    }
    // Taps the thumbnail of grid index i (scrolled into view first).
    bool TapThumb(NameCardAlbumSceneBase& album, int i) {
        album._listViewSetting->_scrollView->ScrollToIndex(i);
        Settle(5);
        for (auto* view : album.GetAllElementViews())
            if (view->controller() == album._listViewSetting->elementList[i]) {
                const bool tapped = Tap(view->_myBtn.get());
                Settle(20);
                return tapped;
            }
        return false;
    }
    void Mark() { _from = server.Calls().size(); }
    std::vector<TestServer::Call> CallsSince(const std::string& prefix) {
        std::vector<TestServer::Call> out;
        const auto calls = server.Calls();
        for (std::size_t i = _from; i < calls.size(); ++i)
            if ((calls[i].method + " " + calls[i].target).rfind(prefix, 0) == 0) out.push_back(calls[i]);
        return out;
    }
    // The dialog that follows one being closed.
    MessagePopup* NextDialog(MessagePopup* closing) {
        if (!Until([&] { return scenes().currentPopup() != closing; })) return nullptr;
        return Dialog();
    }
    MessagePopup* Dialog() {
        auto* dialog = WaitFor<MessagePopup>();
        if (dialog) Until([&] { return scenes().isAvalible(); });
        Settle(20);
        return dialog;
    }
    void ClosePopups() {
        while (auto* popup = scenes().currentPopup()) {
            popup->Close();
            if (!Until([&] { return scenes().currentPopup() != popup; })) return;
            Settle(20);
        }
    }
    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<Model::Data::CollectionInfoData>>& cards) {
        std::vector<std::string> ids;
        for (const auto& card : cards) ids.push_back(card->id.value_or(""));
        return ids;
    }
    std::size_t _from = 0;
};

} // namespace QuorTest
