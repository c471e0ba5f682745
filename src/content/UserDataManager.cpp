/*
 * Fills and serves the cached account data of one shared instance. The static calls forward to the
 * instance's Internal methods, which send a service request and handle its answer in a Select
 * handler. A handler first replaces the cached pointer, and only if the request succeeded and
 * carries a result, then reports through the callback, so a callback that reads the cache already
 * sees the new data. The exchange card depends on the user record, which holds the chosen card's
 * id, so GetUserInfo has to succeed before GetExchangeCard can send anything.
 */
#include "content/UserDataManager.h"

#include "api/services/MissionService.h"
#include "api/services/MycardService.h"
#include "api/services/Services.h"
#include "api/services/UserService.h"
#include "core/AsyncOperationHelper.h"

namespace Quor::Model::Data {

using Quor::Services::Services;

namespace {

// Lets callers pass an empty callback, which would throw if it were called.
void Report(const UserDataManager::Callback& onComplete, bool success) {
    if (onComplete) onComplete(success);
}

// Handlers must return an operation; this one is already finished. It is returned after failed
// requests too, so the outcome reaches the caller through the callback alone.
std::shared_ptr<AsyncOperation<>> Done() { return AsyncOperation<>::Success(); }

// Two absent ids count as equal, an absent and a present one do not; the values are compared only
// when both exist.
bool SameId(const Text& a, const Text& b) { return a.has_value() == b.has_value() && (!a || *a == *b); }

} // namespace

UserDataManager::Hooks& UserDataManager::hooks() {
    // Built on the first call, so that code linking the hooks during start-up doesn't depend on
    // the order in which globals are constructed.
    static Hooks table;
    return table;
}

UserDataManager::UserDataManager() = default;

bool UserDataManager::IsExchangeCard(const MycardInfoData& card) {
    // The local shared pointer keeps this record alive even if the cache is given a new one.
    auto user = Instance()._userInfo;
    return user && SameId(card.id, user->exchangeCardId);
}

std::string UserDataManager::exchangeCardId() {
    auto user = userInfo();
    return user && user->exchangeCardId ? *user->exchangeCardId : std::string();
}

bool UserDataManager::needUpdateExchangeCard() {
    auto card = exchangeCard();
    auto user = userInfo();
    // Comparing ids also catches a changed choice: with card "7" cached and "9" now chosen in the
    // user record, this returns true until card "9" has been fetched.
    return !card || !user || !SameId(card->id, user->exchangeCardId);
}

void UserDataManager::GetUserInfo(Callback onComplete) { Instance().GetUserInfoInternal(std::move(onComplete)); }

void UserDataManager::UpdateUserInfo(std::shared_ptr<UserRegisterInfoData> updateData, Callback onComplete) {
    Instance().UpateUserInfoInternal(std::move(updateData), std::move(onComplete));
}

void UserDataManager::GetProfileList(Callback onComplete) { Instance().GetProfileListInternal(std::move(onComplete)); }

void UserDataManager::UpdateProfile(std::int32_t number, std::shared_ptr<ProfileInfoData> updateProfile,
                                    Callback onComplete) {
    Instance().UpdateProfileInternal(number, std::move(updateProfile), std::move(onComplete));
}

void UserDataManager::GetUserInfoInternal(Callback onComplete) {
    AsyncOperationHelper::Select(Services::Get<Quor::Services::UserService>()->GetUserMe(),
                                 [this, onComplete = std::move(onComplete)](auto done) {
                                     // A successful operation may still hold a null result, so
                                     // both are tested before the result is dereferenced or
                                     // stored.
                                     const bool ok = done->success() && done->result();
                                     if (ok) {
                                         _userInfo = done->result();
                                         // Runs before the callback, so the user id has been
                                         // handed to the hook by the time the caller goes on.
                                         // UpateUserInfoInternal replaces the record without this
                                         // step.
                                         hooks().setNotificationUserId(std::to_string(_userInfo->id));
                                     }
                                     Report(onComplete, ok);
                                     return Done();
                                 });
}

void UserDataManager::UpateUserInfoInternal(std::shared_ptr<UserRegisterInfoData> updateData, Callback onComplete) {
    AsyncOperationHelper::Select(Services::Get<Quor::Services::UserService>()->PostUserMe(std::move(updateData)),
                                 [this, onComplete = std::move(onComplete)](auto done) {
                                     const bool ok = done->success() && done->result();
                                     if (ok) _userInfo = done->result();
                                     Report(onComplete, ok);
                                     return Done();
                                 });
}

void UserDataManager::GetProfileListInternal(Callback onComplete) {
    AsyncOperationHelper::Select(Services::Get<Quor::Services::UserService>()->GetUsersMeProfiles(),
                                 [this, onComplete = std::move(onComplete)](auto done) {
                                     const bool ok = done->success() && done->result();
                                     if (ok) _profileList = done->result();
                                     Report(onComplete, ok);
                                     return Done();
                                 });
}

void UserDataManager::UpdateProfileInternal(std::int32_t number, std::shared_ptr<ProfileInfoData> updateProfile,
                                            Callback onComplete) {
    AsyncOperationHelper::Select(
        Services::Get<Quor::Services::UserService>()->PutUsersMeProfilesNumber(number, std::move(updateProfile)),
        [this, onComplete = std::move(onComplete)](std::shared_ptr<AsyncOperation<>> done) {
            // The answer to the save carries no profile, so the cached list stays old until the
            // reload brings the new one. The callback is passed on to the reload and is called
            // there, once; after a failed save no reload is made and the old list stays.
            if (done->success())
                GetProfileListInternal(onComplete);
            else
                Report(onComplete, false);
            return Done();
        });
}

void UserDataManager::GetExchangeCard(Callback onComplete) {
    const std::string cardId = exchangeCardId();
    // No user record or no chosen card: the callback gets false at once, before this call returns,
    // and no request is sent.
    if (cardId.empty()) return Report(onComplete, false);
    AsyncOperationHelper::Select(Services::Get<Quor::Services::MycardService>()->GetMycardsCardId(cardId),
                                 [onComplete = std::move(onComplete)](auto done) {
                                     const bool ok = done->success() && done->result();
                                     if (ok) Instance()._exchangeCard = done->result();
                                     Report(onComplete, ok);
                                     return Done();
                                 });
}

void UserDataManager::RequestMissionRewardIds(std::function<void(const std::vector<std::int32_t>&)> onComplete) {
    // The optional separates "never fetched" from "fetched and empty", so a user without rewards
    // is not asked about again until SetMissionRewardHasUpdated clears it.
    if (_missionRewardIds) {
        // This reference points into the cache itself and ends with the next reset, so a callback
        // that needs the ids for longer must copy them.
        onComplete(*_missionRewardIds);
        return;
    }
    AsyncOperationHelper::Select(Services::Get<Quor::Services::MissionService>()->GetMissionsRewards(),
                                 [this, onComplete = std::move(onComplete)](auto done) {
                                     if (!done->success() || !done->result()) {
                                         onComplete({});
                                         return Done();
                                     }
                                     std::vector<std::int32_t> ids;
                                     // A result without a list counts as a valid empty answer and
                                     // is cached, unlike the failure above.
                                     if (done->result()->list) ids = *done->result()->list;
                                     _missionRewardIds = ids;
                                     onComplete(ids);
                                     return Done();
                                 });
}

} // namespace Quor::Model::Data
