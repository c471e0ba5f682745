#pragma once
// Downloadable material content: the start-up content update (version check, the user's consent
// to the size, zips through the shared download queue, unpacked and saved on the thread pool),
// batches of full images for screens, and single files fetched one at a time on demand. Main
// thread, except the zip saving, which runs under _savedLock.

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "api/records/MissionRecords.h"
#include "content/MasterDataManager.h"
#include "content/QuorMaterialVersionContentData.h"
#include "core/AsyncOperation.h"
#include "core/NonMonoSingleton.h"
#include "engine/runtime/MainThreadQueue.h"

namespace Quor::Model::Data {
class QuorCommonMaterialSaveData;
class QuorIdolMaterialSaveData;
class QuorIdolIconMaterialSaveData;
class QuorFrameworkMaterialSaveData;
} // namespace Quor::Model::Data

namespace Quor {

class ContentManager : public Core::NonMonoSingleton<ContentManager> {
public:
    using Bytes = std::vector<std::uint8_t>;
    using GeneralizedMasterData = Model::Data::MasterDataManager::GeneralizedMasterData;
    using Entries = std::map<std::string, Bytes>;
    using ContentsOperation = AsyncOperation<std::shared_ptr<Model::Data::ResourceUrlsData>>;
    using FileUrlOperation = AsyncOperation<std::shared_ptr<Model::Data::ResourceUrlData>>;

    // Repeats of a zip that turned out damaged, before the update counts it as failed.
    static constexpr int MaxCorruptRetries = 3;
    // Cap on the unpacked size of one content zip.
    static constexpr std::uint64_t MaxUnpackedZipBytes = 512ull * 1024 * 1024;

    struct ParameterForGetContent {
        std::string kind;
        std::string fileName;
        bool isSkipDownload = false;
        std::function<void(std::optional<Bytes>)> onCompleted;
        bool Equals(const ParameterForGetContent& other) const {
            return kind == other.kind && fileName == other.fileName;
        }
    };

    ContentManager() = default;

    // ---- content update
    // onCompleted(true) once when every needed zip was saved (or none was needed); false once
    // for each zip that failed.
    void InquireContentToUpdate(std::function<void(bool)> onCompleted);
    // Routes the entries of one kind to the records of their materials.
    void SaveExtractedData(const std::string& kind, const Entries& data);
    // The same under the update's lock; entries saved by a newer zip of the kind are kept.
    void SaveExtractedDataConcurrent(const std::string& kind, std::int32_t version, const Entries& data);
    void FileSaveErrorHandle(std::exception_ptr exception, const std::string& kind, std::function<void()> onRetry,
                             std::function<void()> onFailed);
    // Entry name without extension to bytes. Names outside [A-Za-z0-9_.-] or only dots are
    // dropped; a damaged or oversized archive raises ZipInvalidDataException.
    static Entries ExtractFromZip(const Bytes& zip);

    // ---- batches and single files
    void GetContents(std::vector<GeneralizedMasterData> targets, std::function<void()> onFailed);
    // onCompleted runs once: the bytes, or none when the file has no image or could not be had.
    void GetContent(const std::string& kind, const std::string& fileName,
                    std::function<void(std::optional<Bytes>)> onCompleted);
    void ResetDownloadQueue();
    void RunNext(std::function<void()> onFailed);

    // ---- records of rows
    std::shared_ptr<Model::Data::QuorCommonMaterialSaveData> GetOrLoadCommonMaterial(
        const GeneralizedMasterData& masterData);
    std::shared_ptr<Model::Data::QuorIdolMaterialSaveData> GetOrLoadIdolMaterial(
        const GeneralizedMasterData& masterData);
    std::shared_ptr<Model::Data::QuorIdolIconMaterialSaveData> GetOrLoadIdolIconMaterial(
        const GeneralizedMasterData& masterData);
    std::shared_ptr<Model::Data::QuorFrameworkMaterialSaveData> GetOrLoadFrameworkMaterial(const std::string& fileName);

    bool isInProgress() const { return _isInProgress; }
    std::shared_ptr<Model::Data::QuorMaterialVersionContentData> contentVersionContent() const {
        return _contentVersionContent;
    }

private:
    struct Update;
    struct Batch;
    void StartZip(const std::shared_ptr<Update>& update, std::shared_ptr<Model::Data::ResourceUrlData> entry);
    void OnZipSaved(const std::shared_ptr<Update>& update, const std::shared_ptr<Model::Data::ResourceUrlData>& entry,
                    bool routed);
    void Complete(const std::shared_ptr<Update>& update, bool result);
    void RunGetContent(std::shared_ptr<ParameterForGetContent> parameter);
    void RunBatch(std::vector<GeneralizedMasterData> targets, std::function<void()> onFailed);
    void CancelBatch(const std::shared_ptr<Batch>& batch);

    std::deque<std::shared_ptr<ParameterForGetContent>> _queueForGetContent;
    std::deque<std::vector<GeneralizedMasterData>> _queueForGetContents;
    bool _isInProgress = false;
    std::shared_ptr<Model::Data::QuorMaterialVersionContentData> _contentVersionContent;
    std::mutex _savedLock; // guards _savedFileKindAndVerDict
    std::map<std::string, std::map<std::string, std::int32_t>> _savedFileKindAndVerDict;
    Engine::Liveness _liveness;
};

} // namespace Quor
