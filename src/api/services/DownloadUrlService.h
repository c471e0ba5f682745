#pragma once
// Signed download addresses of card images, designs, content files and master data.

#include <cstdint>
#include <optional>
#include <string>

#include "api/records/MissionRecords.h"
#include "api/records/MycardRecords.h"
#include "api/services/EndpointCall.h"

namespace Quor::Services {

class DownloadUrlService : public ServiceBase<DownloadUrlService> {
public:
    // GET "/api/v1/download-urls/cards/{card_id}/{side}"; side "side_a" or "side_b"; "require"
    // ("both", "thumbnail", "cardfile") only when not empty.
    RecordOperation<Model::Data::CardDownloadUrlData> GetDownloadUrlsCardsCardId(const std::string& cardId,
                                                                                 const std::string& side,
                                                                                 const std::string& require = {});
    // GET "/api/v1/download-urls/design/{design_id}/{data_type}"; "side_a", "side_b" or "canvas".
    RecordOperation<Model::Data::DownloadUrlData> GetDownloadUrlsDesignDesignIdDataType(const std::string& designId,
                                                                                        const std::string& dataType);
    // GET "/api/v1/download-urls/contents"; "newer-than" always sent, empty when missing.
    RecordOperation<Model::Data::ResourceUrlsData> GetDownloadUrlsContents(std::optional<std::int32_t> newerThan);
    // GET "/api/v1/download-urls/contents/{kind}/{filename}".
    RecordOperation<Model::Data::ResourceUrlData> GetDownloadUrlsContentsKindFilename(const std::string& kind,
                                                                                      const std::string& filename);
    // GET "/api/v1/download-urls/master-data"; "newer-than" as above.
    RecordOperation<Model::Data::ResourceUrlsData> GetDownloadUrlsMasterData(std::optional<std::int32_t> newerThan);
};

} // namespace Quor::Services
