#include "api/records/IdolMaterialRecords.h"

#include "api/records/RecordEngine.h"

namespace Quor::Model::Data {

template class Record<SozaiIdolBgOnData>;
template class Record<SozaiIdolBgOffData>;
template class Record<SozaiSignData>;
template class Record<SozaiLogoData>;
template class Record<SozaiIdolBgOnContentData>;
template class Record<SozaiIdolBgOffContentData>;
template class Record<SozaiSignContentData>;
template class Record<SozaiLogoContentData>;

} // namespace Quor::Model::Data
