/*
 * Explicitly instantiates the Record base for MasterData, using the RecordEngine definitions.
 */
#include "content/MasterData.h"

#include "api/records/RecordEngine.h"

namespace Quor::Model::Data {

template class Record<MasterData>;

} // namespace Quor::Model::Data
