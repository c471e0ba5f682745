#include "api/records/CommonMaterialRecords.h"

#include "api/records/RecordEngine.h"

namespace Quor::Model::Data {

template class Record<SozaiShapeData>;
template class Record<SozaiFrameData>;
template class Record<SozaiBgData>;
template class Record<SozaiIconData>;
template class Record<UserIconData>;
template class Record<IdolIconData>;
template class Record<SozaiShapeContentData>;
template class Record<SozaiFrameContentData>;
template class Record<SozaiBgContentData>;
template class Record<SozaiIconContentData>;
template class Record<UserIconContentData>;
template class Record<IdolIconContentData>;

} // namespace Quor::Model::Data
