#pragma once
// The master-data store: asks the server which table zips are newer than the stored version,
// downloads them through the shared queue, unpacks and saves them on the thread pool as
// "data/<table>.data" in the private files folder, loads all nineteen files into one MasterData,
// and serves sorted lists and lookups of the loaded tables (main thread).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "api/records/MissionRecords.h"
#include "api/records/ProfileRecords.h"
#include "content/MasterData.h"
#include "core/AsyncOperation.h"
#include "core/DataHandler.h"
#include "core/NonMonoSingleton.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/Math.h"

namespace Quor::Model::Data {

class MasterDataManager : public Core::NonMonoSingleton<MasterDataManager> {
public:
    static constexpr std::string_view CONTENT_DATA_POSTFIX = "_content";
    static constexpr std::string_view FILE_NAME_FMT = "{0}.data";
    static constexpr std::string_view FOLDER_NAME = "data";
    // Repeats of a download whose archive turned out corrupt, before the update gives up.
    static constexpr int MaxCorruptRetries = 3;

    template <class R>
    using Rows = std::shared_ptr<const std::vector<std::shared_ptr<R>>>;
    using Bytes = std::vector<std::uint8_t>;
    using UrlsOperation = AsyncOperation<std::shared_ptr<ResourceUrlsData>>;

    // One row of any downloadable material kind.
    struct GeneralizedMasterData {
        std::string kind;
        std::int32_t id = 0;
        std::int32_t version = 0;
        std::string fileName;
        std::int32_t fileSize = 0;
        float scale = 0.0f;
        float centerX = 0.0f;
        float centerY = 0.0f;
        std::int32_t viewType = 0;
    };

    MasterDataManager();

    static std::shared_ptr<MasterData> data();
    static std::vector<std::string> TableNames();

    // Runs one update; onCompleted is called once: true when every listed zip is stored or
    // nothing is newer, false on failure. Starting another update drops this one's answer.
    void InquireMasterDataToUpdate(std::function<void(bool)> onCompleted);
    // Loads all nineteen files into a new MasterData; true only when every one was present and
    // readable. Otherwise the stored version goes back to 0, so the next start downloads again.
    bool InitMasterData();
    // The same load with the reading and parsing on the thread pool, so that frames keep
    // running: the tables loaded before stay in place until the new ones are handed over, all at
    // once, on the main thread. Ends with what InitMasterData would return. A load started
    // later wins over one still running.
    std::shared_ptr<AsyncOperation<bool>> InitMasterDataAsync();
    // null when the file is missing, empty or not a readable table.
    template <class T>
    static std::shared_ptr<T> LoadData(const std::string& fileName);
    void ResetProperties();

    // Writes the entries of one zip under the version arbitration of the running update.
    void SaveExtractedData(std::int32_t version, const std::map<std::string, Bytes>& dataDict);

    // ---- lookups (null while no tables are loaded)
    static Rows<IdolIconData> idolIcon();
    static Rows<UserIconData> userIcon();
    static Rows<FrameworkData> frameworks();
    static Rows<FrameworkData> normalFrameworks();
    static Rows<IdolsData> idols();
    static Rows<SozaiBgData> sozaiBgs();
    static Rows<SozaiFrameData> sozaiFrames();
    static Rows<SozaiIconData> sozaiIcons();
    static Rows<SozaiIdolBgOffData> sozaiIdolBgOffs();
    static Rows<SozaiIdolBgOnData> sozaiIdolBgOns();
    static Rows<SozaiLogoData> sozaiLogos();
    static Rows<SozaiShapeData> sozaiShapes();
    static Rows<SozaiSignData> sozaiSigns();
    static Rows<ErrorMessagesData> errorMessages();
    static Rows<CategoryData> categories();
    static Rows<BrandData> brands();
    static Rows<MissionRewardData> missionRewards();
    static Rows<TweetData> tweets();
    static Rows<GameTitlesData> gameTitlesDatas();

    // std::invalid_argument "<kind>は判別不能なkindです" for a kind that is not a material kind.
    std::vector<GeneralizedMasterData> GeneralizedMasterDatasByKind(const std::string& kind);
    // Also std::invalid_argument "<kind>にid:<id>のデータは存在しません" for a missing id.
    GeneralizedMasterData GeneralizedMasterDataByKindAndId(const std::string& kind, std::int32_t id);
    static std::int32_t GetSozaiIconId(DetailProfileType accountType, std::int32_t frameworkType);
    // The face centre (centerX, centerY, 0) of a standing character: true only when the key
    // names an IdolBgOff material of the idol registry whose row is a StandingChara.
    static bool TryGetFaceCenterPosition(const std::string& idolMaterialKey, Engine::Vector3& position);
    static std::shared_ptr<IdolsData> GetDefaultIdolData();
    // The idol rows as stored (not a sorted copy), which profiles read for their names.
    static std::shared_ptr<const std::vector<std::shared_ptr<IdolsData>>> StoredIdolRows();
    // The first row of the error-messages table with the code, or null.
    static std::shared_ptr<ErrorMessagesData> FindErrorMessage(std::int32_t code);
    static std::int32_t GetIdolIdByName(const std::string& idolNameFull);
    static std::string GetIdolNameById(std::int32_t id);

    // The updates started so far (tests).
    std::uint64_t updateGeneration() const { return _generation; }

private:
    struct Update;
    void StartDownload(const std::shared_ptr<Update>& update, std::shared_ptr<ResourceUrlData> entry);
    void OnZipStored(const std::shared_ptr<Update>& update, const std::shared_ptr<ResourceUrlData>& entry);
    void OnZipFailed(const std::shared_ptr<Update>& update, const std::shared_ptr<ResourceUrlData>& entry,
                     std::exception_ptr error);
    void Report(const std::shared_ptr<Update>& update, bool ok);
    // Installs a loaded container (main thread): the caches are rebuilt from it on demand.
    bool HandOver(std::shared_ptr<MasterData> master, bool complete);

    template <class R>
    struct Cache {
        Rows<R> rows;
    };

    std::shared_ptr<MasterData> _masterData;
    std::mutex _savedLock; // guards _savedFileAndVerDict and _savingGeneration
    std::map<std::string, std::int32_t> _savedFileAndVerDict;
    std::uint64_t _savingGeneration = 0;
    std::uint64_t _generation = 0;
    std::uint64_t _loadGeneration = 0;
    Engine::Liveness _liveness;

    Cache<IdolIconData> _idolIcon;
    Cache<UserIconData> _userIcon;
    Cache<FrameworkData> _frameworks;
    Cache<FrameworkData> _normalFrameworks;
    Cache<IdolsData> _idols;
    Cache<SozaiBgData> _sozaiBgs;
    Cache<SozaiFrameData> _sozaiFrames;
    Cache<SozaiIconData> _sozaiIcons;
    Cache<SozaiIdolBgOffData> _sozaiIdolBgOffs;
    Cache<SozaiIdolBgOnData> _sozaiIdolBgOns;
    Cache<SozaiLogoData> _sozaiLogos;
    Cache<SozaiShapeData> _sozaiShapes;
    Cache<SozaiSignData> _sozaiSigns;
    Cache<ErrorMessagesData> _errorMessages;
    Cache<CategoryData> _categories;
    Cache<BrandData> _brands;
};

template <class T>
std::shared_ptr<T> MasterDataManager::LoadData(const std::string& fileName) {
    auto bytes = Core::tools::DataHandler::LoadSecureBin(fileName + ".data", FOLDER_NAME);
    if (!bytes || bytes->empty()) return nullptr;
    try {
        return T::FromJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace Quor::Model::Data
