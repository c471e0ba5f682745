#include "api/records/AccountRecords.h"

#include "api/records/RecordEngine.h"

namespace Quor::Model::Data {

template class Record<AccessTokenData>;
template class Record<RukanLinkageData>;
template class Record<DeviceInfoData>;
template class Record<DeviceRegisterInfoData>;
template class Record<DeviceRegisterResponseData>;
template class Record<ErrorData>;
template class Record<ExistsData>;
template class Record<PellumConsentInfoData>;
template class Record<PellumConsentInfosData>;
template class Record<PellumTermData>;
template class Record<PellumTermsData>;
template class Record<HomeInformationOnlineExchangeData>;
template class Record<HomeInformationMissionData>;
template class Record<HomeInformationData>;
template class Record<SystemDataData>;
template class Record<SystemEnvData>;
template class Record<UserInfoData>;
template class Record<UserRegisterInfoData>;
template class Record<VersionInfoData>;
template class Record<VersionsData>;

} // namespace Quor::Model::Data
