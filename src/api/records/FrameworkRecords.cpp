#include "api/records/FrameworkRecords.h"

#include "api/records/RecordEngine.h"

namespace Quor::Model::Data {

template class Record<FrameworkData>;
template class Record<FrameworkContentData>;

namespace {

std::string ZeroPadded(std::int32_t value, size_t digits) {
    // widen first: the magnitude of the lowest int32 does not fit an int32
    std::int64_t wide = value;
    std::string text = std::to_string(wide < 0 ? -wide : wide);
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return wide < 0 ? "-" + text : text;
}

} // namespace

std::string FrameworkData::GetTemplateFileName() const {
    return "template_" + ZeroPadded(type, 3) + "_" + ZeroPadded(id, 6);
}

} // namespace Quor::Model::Data
