#include "api/records/MessageMasterRecords.h"

#include "api/records/RecordEngine.h"

namespace Quor::Model::Data {

template class Record<ErrorMessagesData>;
template class Record<TweetData>;
template class Record<MissionRewardData>;
template class Record<ErrorMessagesContentData>;
template class Record<TweetContentData>;
template class Record<MissionRewardContentData>;

} // namespace Quor::Model::Data
