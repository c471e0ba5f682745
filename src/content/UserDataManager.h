#pragma once
// UserDataManager: the in-memory copy of the signed-in user's server data that screens read
// without asking again: the user record, the numbered profiles, the exchange card and the ids of
// the received mission rewards. Each fill is one request; the cache changes only on success and
// the callback tells the outcome. Main thread only; nothing is stored on the device.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/records/AccountRecords.h"
#include "api/records/MycardRecords.h"
#include "api/records/ProfileRecords.h"
#include "core/Hook.h"
#include "core/NonMonoSingleton.h"

namespace Quor::Model::Data {

class UserDataManager : public Core::NonMonoSingleton<UserDataManager> {
public:
    using Callback = std::function<void(bool)>;

    // Tags the push installation with the user id (decimal): the notification services of the
    // start-up subsystem, linked by the composition root.
    struct Hooks {
        Core::Hook<void(const std::string& userId)> setNotificationUserId{"UserDataManager.setNotificationUserId"};
    };
    static Hooks& hooks();

    static std::shared_ptr<UserInfoData> userInfo() { return Instance()._userInfo; }
    static std::shared_ptr<ProfileListData> profileList() { return Instance()._profileList; }
    static std::shared_ptr<MycardInfoData> exchangeCard() { return Instance()._exchangeCard; }
    // The chosen exchange card's id, "" for none (or no user record yet).
    static std::string exchangeCardId();
    // No exchange card cached, or the cached one is not the chosen one.
    static bool needUpdateExchangeCard();

    static void GetUserInfo(Callback onComplete);
    static void UpdateUserInfo(std::shared_ptr<UserRegisterInfoData> updateData, Callback onComplete);
    static void GetProfileList(Callback onComplete);
    // Saves, then reloads the list; reports the outcome of both.
    static void UpdateProfile(std::int32_t number, std::shared_ptr<ProfileInfoData> updateProfile, Callback onComplete);
    static void GetExchangeCard(Callback onComplete);

    // The received reward ids: at once from the cache, else from the server (an empty list on
    // failure, which is not cached). onComplete is required.
    void RequestMissionRewardIds(std::function<void(const std::vector<std::int32_t>&)> onComplete);
    void SetMissionRewardHasUpdated() { _missionRewardIds.reset(); }

    // The own-card record's exchange mark: the card is the chosen exchange card.
    static bool IsExchangeCard(const MycardInfoData& card);

    void GetUserInfoInternal(Callback onComplete);
    void UpateUserInfoInternal(std::shared_ptr<UserRegisterInfoData> updateData, Callback onComplete);
    void GetProfileListInternal(Callback onComplete);
    void UpdateProfileInternal(std::int32_t number, std::shared_ptr<ProfileInfoData> updateProfile,
                               Callback onComplete);

private:
    friend class Core::NonMonoSingleton<UserDataManager>;
    UserDataManager();

    std::shared_ptr<UserInfoData> _userInfo;
    std::shared_ptr<ProfileListData> _profileList;
    std::shared_ptr<MycardInfoData> _exchangeCard;
    std::optional<std::vector<std::int32_t>> _missionRewardIds;
};

} // namespace Quor::Model::Data
