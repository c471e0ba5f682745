/*
 * Brings the application from launch to usable data in a fixed order: server address, device and
 * account, version check and downloads, then the shared materials. The stages are routines that
 * yield until a request or popup has answered, and a failure leaves them as an exception, so the
 * stages after it do not run. Popups and the push registration answer through a SequenceState
 * shared with their callbacks. The loading shield goes down before a step that needs the user, and
 * preferences written along the way decide which steps a later run can skip.
 */
#include "app/StartService.h"

#include "api/net/HttpExceptions.h"
#include "api/records/AccountRecords.h"
#include "api/services/ConnectionService.h"
#include "api/services/DeviceService.h"
#include "api/services/MyNameCardService.h"
#include "api/services/Services.h"
#include "api/services/SystemService.h"
#include "api/services/UserService.h"
#include "app/AttributionManager.h"
#include "app/PrivacyAndTermsPopup.h"
#include "app/QuorNotificationServices.h"
#include "app/RukanLoginPopup.h"
#include "app/WebviewOpenHelper.h"
#include "content/ContentManager.h"
#include "content/MasterDataManager.h"
#include "content/QuorCommonMaterial.h"
#include "content/QuorFrameworkMaterial.h"
#include "content/QuorIdolIconMaterial.h"
#include "content/QuorIdolMaterial.h"
#include "content/UserDataManager.h"
#include "core/AggregateException.h"
#include "core/ApplicationConfig.h"
#include "core/AsyncOperationHelper.h"
#include "core/OperationCanceledException.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesTable.h"
#include "core/Settings.h"
#include "core/TextDefines.h"
#include "engine/io/Crypto.h"
#include "ui/MessagePopup.h"
#include "ui/ShieldManager.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace Quor {

namespace {

using Model::Data::MasterDataManager;
using Model::Data::UserDataManager;

constexpr float ShieldFade = 0.2f;

// Set once the server address is known, so a further run in the same process does not ask for it
// again.
bool g_isSetServerUri = false;
[[maybe_unused]] const bool g_reset = Core::ProcessState::AddReset([] { g_isSetServerUri = false; });

// One run of the system sequence, shared with the callbacks it waits for.
struct SequenceState {
    // Set when the push registration has ended, with or without a token. Both device paths wait
    // for it before they read the token.
    bool isCompleteRegisterDeviceToken = false;
    // Reused by one wait after another, so each wait sets it to false before it opens its popup.
    bool isComplete = false;
    std::exception_ptr error;
    std::string authorizationCode;
    bool isSequenceRecoverd = false;
};

template <class S>
std::shared_ptr<S> Service() {
    return Services::Services::Get<S>();
}

void ShieldOn() { ShieldManager::ShowLoading({}, ShieldFade); }
void ShieldOff() { ShieldManager::HideLoading(ShieldFade); }

std::string Setting(const char* key) { return Core::Settings::Find(key).value_or(""); }

// What a finished operation failed with; a cancellation without an exception of its own gets one.
std::exception_ptr FailureOf(const AsyncOperation<>& operation) {
    if (operation.exception()) return operation.exception();
    if (operation.isCanceled()) return std::make_exception_ptr(OperationCanceledException());
    return std::make_exception_ptr(std::runtime_error("Error: the request did not answer"));
}

// The result of a finished request; its failure (or a success without a body) ends the routine.
template <class T>
std::shared_ptr<T> Require(const std::shared_ptr<AsyncOperation<std::shared_ptr<T>>>& operation) {
    if (!operation->success()) std::rethrow_exception(FailureOf(*operation));
    if (!operation->result()) throw std::runtime_error("Error: the server answered without a body");
    return operation->result();
}

// Starts a step that answers through a boolean callback and waits for it; false ends the routine
// with `abortMessage`. Later reports of the same step are ignored. Callers keep the routine in a
// named local before yielding it: g++ 12 destroys the temporaries of a co_yield expression twice.
Engine::Routine CoAwaitStep(std::function<void(std::function<void(bool)>)> start, std::string abortMessage) {
    // Three states: no value while the step runs, then true or false. It is shared because the
    // callback may come after this routine has ended; if start answers at once, the loop never
    // yields.
    auto outcome = std::make_shared<std::optional<bool>>();
    start([outcome](bool ok) {
        if (!outcome->has_value()) *outcome = ok;
    });
    while (!outcome->has_value()) co_yield nullptr;
    if (!**outcome) throw std::runtime_error(abortMessage);
}

Notification::QuorNotificationServices* Notifications() { return StartService::hooks().notificationServices(); }

std::string PushToken() {
    auto* notifications = Notifications();
    return notifications ? notifications->deviceToken() : std::string();
}

// Registration with the push service, next to the sequence: when it ends, whatever its outcome,
// the token it holds goes to the attribution SDK.
void StartPushRegistration(const std::shared_ptr<SequenceState>& state) {
    // Also runs when there is no service. If the flag stayed false, CoFirstLaunch and CoReconnect
    // would wait for it without end.
    auto finish = [state] {
        state->isCompleteRegisterDeviceToken = true;
        AttributionManager::Instance().SetDeviceToken(PushToken());
    };
    auto* notifications = Notifications();
    if (!notifications) {
        finish();
        return;
    }
    AsyncOperationHelper::Select(notifications->Register(), [finish](const auto&) {
        finish();
        return AsyncOperation<>::Success();
    });
}

// Reads the device credentials the next request sends. One that does not decipher (another
// build's passphrase, a damaged file) ends the start-up with a message on screen and on stderr;
// nothing is erased, so the same file still works with the build that wrote it.
void RequireReadableCredentials(bool withDeviceId) {
    try {
        // Both values are read and dropped: the calls are made for the CryptoError they can throw,
        // so that it appears here and not in the middle of building a request.
        if (withDeviceId) ApplicationConfig::deviceId();
        ApplicationConfig::GetSecretKey();
    } catch (const Engine::Io::Crypto::CryptoError&) {
        std::string keys;
        for (const auto& key : ApplicationConfig::UndecipherableCredentials()) keys += (keys.empty() ? "" : ", ") + key;
        std::string file = "the preferences file";
        if (auto* store = dynamic_cast<Core::FilePreferencesStore*>(Core::Preferences::Store().get()))
            file += " " + store->path().string();
        std::fprintf(stderr,
                     "quor: %s holds credentials that cannot be deciphered (%s); nothing was changed. Start the "
                     "build that wrote it, or move the file away to start with fresh preferences: the device then "
                     "registers again and the account comes back by logging in.\n",
                     file.c_str(), keys.c_str());
        MessagePopup::OpenApplicationQuit(
            "保存された認証情報を読み取れないため、\n起動できません。\n"
            "データフォルダの preferences ファイルを\n別の場所へ移してから起動し直してください。\n"
            "（ログインするとアカウントが戻ります）");
        // Rethrows the same exception, so the sequence stops before the request that needs the
        // credentials.
        throw;
    }
}

// Keeps what the server answered, not what was sent; CoReconnect compares these two values at a
// later start. Since a missing token is kept as empty, a device without a push token compares
// equal and sends no update for it.
void StoreRegisteredDevice(const Model::Data::DeviceInfoData& device) {
    QuorPreferences::operatingSystem().SetValue(device.os.value_or("")).Save();
    // A token the server cleared (none was sent) is stored as "".
    QuorPreferences::deviceToken().SetValue(device.deviceToken.value_or("")).Save();
}

Engine::Routine CoGetUserInfo() {
    Engine::Routine step = CoAwaitStep([](auto onComplete) { UserDataManager::GetUserInfo(std::move(onComplete)); },
                                       "Error: Get User Info");
    co_yield std::move(step);
}

// Waits for the conflict handling of a failed connection or linkage; its failure ends the routine
// unless the handling recovered.
Engine::Routine CoRecoverFrom(std::shared_ptr<SequenceState> state, std::exception_ptr failure) {
    state->isComplete = false;
    state->isSequenceRecoverd = false;
    state->error = failure;
    // If the user does not take the connection over, HandleConnectFailed shows the quit message
    // and does not call back, so the loop below goes on waiting behind that message.
    StartService::HandleConnectFailed(failure, [state](bool recovered) {
        state->isSequenceRecoverd = recovered;
        state->isComplete = true;
    });
    while (!state->isComplete) co_yield nullptr;
    // Throws the failure that was passed in, not that of the forced connection.
    if (!state->isSequenceRecoverd) std::rethrow_exception(state->error);
}

// Can be entered again after an interrupted run: an access token skips the device registration, a
// stored user id skips terms and login, and a stored agreement skips the terms alone. With a token
// and an agreement but no user id, for example, it goes straight to the login.
Engine::Routine CoFirstLaunch(std::shared_ptr<SequenceState> state) {
    if (!ApplicationConfig::hasAccessToken()) {
        while (!state->isCompleteRegisterDeviceToken) co_yield nullptr;
        RequireReadableCredentials(false);
        auto info = std::make_shared<Model::Data::DeviceRegisterInfoData>();
        info->deviceToken = PushToken();
        info->secretKey = ApplicationConfig::GetSecretKey();
        info->model = Setting(StartService::DeviceModelKey);
        info->os = Setting(StartService::OperatingSystemKey);
        auto registration = Service<Services::DeviceService>()->PostDevice(info);
        co_yield registration;
        auto answer = Require(registration);
        if (!answer->device || !answer->accessToken) throw std::runtime_error("Error: Register Device");
        // The id goes in before the token, since holding a token is what makes a run skip this
        // block.
        ApplicationConfig::SetDeviceId(answer->device->id.value_or(""));
        ApplicationConfig::SetAccessToken(*answer->accessToken);
        StoreRegisteredDevice(*answer->device);
    }

    if (QuorPreferences::userId().GetValue().empty()) {
        if (!QuorPreferences::didAgreedPrivacyAndTerms().GetValue()) {
            ShieldOff();
            state->isComplete = false;
            PrivacyAndTermsPopup::Open([state] { state->isComplete = true; });
            while (!state->isComplete) co_yield nullptr;
            QuorPreferences::didAgreedPrivacyAndTerms().SetValue(true).Save();
            ShieldOn();
        }

        ShieldOff();
        // The loop waits for a code that is not empty, so an old one must be cleared first, and a
        // callback with an empty code keeps it waiting.
        state->authorizationCode.clear();
        RukanLoginPopup::Open([state](const std::string& code) { state->authorizationCode = code; });
        while (state->authorizationCode.empty()) co_yield nullptr;
        ShieldOn();

        auto linkage = std::make_shared<Model::Data::RukanLinkageData>();
        linkage->authCode = state->authorizationCode;
        auto linked = Service<Services::UserService>()->PostUsersMeRukanLinkage(linkage);
        co_yield linked;
        if (!linked->success()) {
            Engine::Routine recover = CoRecoverFrom(state, FailureOf(*linked));
            co_yield std::move(recover);
        }
    }

    co_yield CoGetUserInfo();
    const std::string userId = std::to_string(UserDataManager::userInfo()->id);
    // Written only after the linkage and the user record have come through, as it makes later runs
    // skip the login.
    QuorPreferences::userId().SetValue(userId).Save();
    AttributionManager::Instance().SetUserId(userId);

    ShieldOff();
    state->isComplete = false;
    WebviewOpenHelper::OpenConfirmationOfUseOfPersonalInformation(false, [state] { state->isComplete = true; });
    while (!state->isComplete) co_yield nullptr;
    ShieldOn();

    // The last write of this path; a run that stops at an earlier step leaves it unset.
    QuorPreferences::finishedRegisterSeq().SetValue(true).Save();
}

// A device that is already registered renews its access token, then reports its system and push
// token if either has changed.
Engine::Routine CoReconnect(std::shared_ptr<SequenceState> state) {
    RequireReadableCredentials(true);
    auto connection = Service<Services::ConnectionService>()->GetConnection();
    co_yield connection;
    if (connection->success()) {
        if (!connection->result() || !connection->result()->accessToken)
            throw std::runtime_error("Error: the server answered without a token");
        ApplicationConfig::SetAccessToken(*connection->result()->accessToken);
    } else {
        Engine::Routine recover = CoRecoverFrom(state, FailureOf(*connection));
        co_yield std::move(recover);
    }

    while (!state->isCompleteRegisterDeviceToken) co_yield nullptr;
    // Read only after the push registration has ended; before that the token could be missing and
    // look like a change. With "abc" stored and "abc" held on the same system, no request is sent.
    const std::string os = Setting(StartService::OperatingSystemKey);
    const std::string token = PushToken();
    if (os != QuorPreferences::operatingSystem().GetValue() || token != QuorPreferences::deviceToken().GetValue()) {
        auto update = Service<Services::DeviceService>()->PostDevice(StartService::DeviceUpdateInfo(os, token));
        co_yield update;
        auto answer = Require(update);
        if (!answer->device) throw std::runtime_error("Error: Register Device");
        StoreRegisteredDevice(*answer->device);
    }

    co_yield CoGetUserInfo();
}

} // namespace

StartService::Hooks& StartService::hooks() {
    static Hooks table;
    return table;
}

bool StartService::isSetServerUri() { return g_isSetServerUri; }

// Carries only the values an update needs and leaves model and secretKey unset. An empty push
// token is left out of the request and not sent as an empty string.
std::shared_ptr<Model::Data::DeviceRegisterInfoData> StartService::DeviceUpdateInfo(const std::string& os,
                                                                                    const std::string& pushToken) {
    auto info = std::make_shared<Model::Data::DeviceRegisterInfoData>();
    info->os = os;
    if (!pushToken.empty()) info->deviceToken = pushToken;
    return info;
}

Engine::Routine StartService::CoStartService() {
    co_yield CoSystemSequence();
    ShieldOn();
    co_yield CoPreMasterSequence();
    co_yield PostMasterSequence();
    ShieldOff();
    co_yield Services::MyNameCardService::CoDownloadUseExchangeCardIfNeed();
}

Engine::Routine StartService::CoSystemSequence() {
    auto state = std::make_shared<SequenceState>();
    StartPushRegistration(state);

    if (!g_isSetServerUri) {
        auto env = Service<Services::SystemService>()->GetSystemEnvAppVersion(Setting(AppVersionKey));
        co_yield env;
        // Require throws before the flag is set, so after a failed request the next run asks
        // again.
        ApplicationConfig::SetServerUri(static_cast<std::int32_t>(Require(env)->env));
        g_isSetServerUri = true;
    }

    auto system = Service<Services::SystemService>()->GetSystemData();
    co_yield system;
    // Null entries are dropped, and a missing list sets an empty one: a, null, b becomes a, b.
    std::vector<std::string> fingerPrints;
    if (const auto& data = Require(system)->data)
        for (const auto& entry : *data)
            if (entry) fingerPrints.push_back(*entry);
    ApplicationConfig::SetFingerPrints(std::move(fingerPrints));

    Engine::Routine path = ApplicationConfig::isInRegesterSeq() ? CoFirstLaunch(state) : CoReconnect(state);
    co_yield std::move(path);

    Engine::Routine profiles = CoAwaitStep(
        [](auto onComplete) { UserDataManager::GetProfileList(std::move(onComplete)); }, "Error: Get Profle Info List");
    co_yield std::move(profiles);
    co_yield CoCheckUpdateTwitterId();
}

Engine::Routine StartService::CoCheckUpdateTwitterId() {
    const std::string twitterUserId = hooks().twitterUserId();
    if (twitterUserId.empty()) co_return;
    std::vector<Model::Data::Text> ids;
    // A user record without a list has none.
    if (auto user = UserDataManager::userInfo(); user && user->twitterIds) ids = *user->twitterIds;
    if (std::find(ids.begin(), ids.end(), Model::Data::Text(twitterUserId)) != ids.end()) co_return;
    // The request carries the whole list with the new id at its end, not the new id alone: with 7
    // in the user record and 9 from the hook, it sends 7, 9.
    ids.emplace_back(twitterUserId);
    auto update = std::make_shared<Model::Data::UserRegisterInfoData>();
    update->twitterIds = Model::Data::TextList(std::move(ids));
    Engine::Routine step =
        CoAwaitStep([update](auto onComplete) { UserDataManager::UpdateUserInfo(update, std::move(onComplete)); },
                    "Error: Update Twitter User Id");
    co_yield std::move(step);
}

Engine::Routine StartService::CoPreMasterSequence() {
    auto request = Service<Services::SystemService>()->GetSystemVersions();
    co_yield request;
    const auto versions = Require(request);
    // Used when the server leaves a section out. master and contents are references into versions
    // or into this object, so both locals must live until the last use below.
    const Model::Data::VersionInfoData none;
    const auto& master = versions->masterData ? *versions->masterData : none;
    const auto& contents = versions->contents ? *versions->contents : none;

    // Equal versions pass: if SYSTEM_REQUIRED_VERSION were 3, a required 3 would go on and a 4 in
    // either section would stop here, before anything is downloaded.
    if (master.requiredVersion > ApplicationConfig::SYSTEM_REQUIRED_VERSION ||
        contents.requiredVersion > ApplicationConfig::SYSTEM_REQUIRED_VERSION) {
        MessagePopup::OpenForceUpdate();
        throw std::runtime_error("強制アップデート");
    }

    auto& masterData = MasterDataManager::Instance();
    // An older stored version triggers the update, which has to finish before the tables are read
    // below.
    if (QuorPreferences::downloadedMasterDataVersion().GetValue() < master.latestVersion) {
        Engine::Routine step =
            CoAwaitStep([&masterData](auto onComplete) { masterData.InquireMasterDataToUpdate(onComplete); },
                        "Error: Update MasterData");
        co_yield std::move(step);
    }
    // Read on the thread pool, so that frames keep running while the tables load.
    auto loaded = masterData.InitMasterDataAsync();
    co_yield loaded;
    if (!loaded->success() || !loaded->result()) {
        // Above the loading shield, which stays up: the title page stays until the next launch.
        MessagePopup::OpenOK(TextDefines::Error::MasterDataError(), nullptr, true);
        throw std::runtime_error("マスターデータ初期化失敗");
    }
    // Stored only after the tables have loaded. With 11 stored and 12 on the server, a load that
    // fails leaves 11, so the next start asks for the update again.
    QuorPreferences::downloadedMasterDataVersion().SetValue(master.latestVersion).Save();

    if (QuorPreferences::downloadedContentVersion().GetValue() < contents.latestVersion) {
        Engine::Routine step = CoAwaitStep(
            [](auto onComplete) { ContentManager::Instance().InquireContentToUpdate(std::move(onComplete)); },
            "Error: Download Content");
        co_yield std::move(step);
    }
}

Engine::Routine StartService::PostMasterSequence() {
    co_yield QuorCommonMaterial::Instance().SetUp();
    co_yield QuorIdolMaterial::Instance().SetUp();
    co_yield QuorIdolIconMaterial::Instance().SetUp();
    QuorFrameworkMaterial::Instance().SetUp();
}

// Drops the four materials that PostMasterSequence sets up and marks them dirty. The server
// address flag is not touched, so a restart in the same process keeps the address.
void StartService::Reset() {
    QuorCommonMaterial::isDirty = true;
    QuorCommonMaterial::Instance().ClearMemory();
    QuorIdolMaterial::isDirty = true;
    QuorIdolMaterial::Instance().ClearMemory();
    QuorIdolIconMaterial::isDirty = true;
    QuorIdolIconMaterial::Instance().ClearMemory();
    QuorFrameworkMaterial::isDirty = true;
    QuorFrameworkMaterial::Instance().ClearMemory();
}

// Offers to take the connection over, but only for status 409; for any other failure
// onComplete(false) runs before this call returns.
void StartService::HandleConnectFailed(std::exception_ptr error, std::function<void(bool)> onComplete) {
    auto isConflict = [](std::exception_ptr failure) {
        // Looks through nested aggregates, at most four levels in all: a 409 inside two aggregates
        // is found in the third pass, while one inside four is not reached and counts as no
        // conflict. A null pointer ends the loop too.
        for (int depth = 0; failure && depth < 4; ++depth) {
            try {
                std::rethrow_exception(failure);
            } catch (const Net::Http::ServiceFailedException& failed) {
                return failed.statusCode() == 409;
            } catch (const AggregateException& aggregate) {
                failure = aggregate.innerException();
            } catch (...) {
                return false;
            }
        }
        return false;
    };
    if (!isConflict(error)) {
        if (onComplete) onComplete(false);
        return;
    }
    ShieldOff();
    // The first callback asks for a forced connection and reports its outcome, where a success
    // without a token counts as a failure. The second only shows the quit message and leaves
    // onComplete uncalled.
    MessagePopup::OpenConnectionConflicted(
        [onComplete] {
            AsyncOperationHelper::Select(
                Service<Services::ConnectionService>()->GetConnection("force"), [onComplete](const auto& connection) {
                    const bool ok = connection->success() && connection->result() && connection->result()->accessToken;
                    if (ok) ApplicationConfig::SetAccessToken(*connection->result()->accessToken);
                    if (onComplete) onComplete(ok);
                    return AsyncOperation<>::Success();
                });
        },
        [] { MessagePopup::OpenApplicationQuit("この端末でのアプリ起動を中断しました。\nアプリを終了します。"); });
}

} // namespace Quor
