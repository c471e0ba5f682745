#include "api/records/MissionRecords.h"

#include "api/records/RecordEngine.h"

namespace Quor::Model::Data {

template class Record<MissionFulfillRequestData>;
template class Record<MissionInfoData>;
template class Record<MissionListData>;
template class Record<MissionRewardIdsData>;
template class Record<DownloadUrlData>;
template class Record<ResourceUrlData>;
template class Record<ResourceUrlsData>;

} // namespace Quor::Model::Data
