#include "api/records/ExchangeRecords.h"

#include "api/records/RecordEngine.h"

namespace Quor::Model::Data {

template class Record<ExchangeSelectRequestData>;
template class Record<ExchangeAutoSelectRequestData>;
template class Record<ExchangeSelectResponseData>;
template class Record<ExchangeSendRequestData>;
template class Record<ExchangeReceiveResponseData>;
template class Record<ExchangeCompoleteRequestData>;
template class Record<GpsInfoData>;
template class Record<GpsDetailData>;
template class Record<GpsListData>;

} // namespace Quor::Model::Data
