#include "api/records/RecordHooks.h"

namespace Quor::Model::Data {

RecordHooks& RecordHooks::hooks() {
    static RecordHooks table;
    return table;
}

} // namespace Quor::Model::Data
