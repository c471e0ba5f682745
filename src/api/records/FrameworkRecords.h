#pragma once
// Master-data table of card templates (frameworks).

#include "api/records/Record.h"

namespace Quor::Model::Data {

// One card template; the template itself is found by GetTemplateFileName.
struct FrameworkData : Record<FrameworkData> {
    QUOR_RECORD(FrameworkData);
    std::int32_t id = 0;
    std::int32_t type = 0;
    DateTime startDatetime;
    DateTime endDatetime;
    DateTime createdDatetime;
    DateTime updatedDatetime;

    // "template_{type:D3}_{id:D6}": at least three and six digits, a minus sign ahead of the padding.
    std::string GetTemplateFileName() const;

    static constexpr auto Fields() {
        return std::tuple_cat(std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(type, "type")}, RowDatetimeFields<Self>());
    }
};

QUOR_CONTENT_RECORD(FrameworkContentData, FrameworkData);

} // namespace Quor::Model::Data
