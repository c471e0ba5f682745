#include "api/records/IdolMasterRecords.h"

#include "api/records/RecordEngine.h"

namespace Quor::Model::Data {

template class Record<IdolsData>;
template class Record<GameTitlesData>;
template class Record<GroupData>;
template class Record<BrandData>;
template class Record<CategoryData>;
template class Record<IdolsContentData>;
template class Record<GameTitlesContentData>;
template class Record<GroupContentData>;
template class Record<BrandContentData>;
template class Record<CategoryContentData>;

} // namespace Quor::Model::Data
