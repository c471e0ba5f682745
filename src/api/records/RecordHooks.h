#pragma once
// RecordHooks: what the hand-written helpers of the records read from the stores above them: the
// idol master table (profile idol names, the default profile) and the user data store (the
// exchange mark of an own card). The composition root fills the table; the entries may be read
// from worker threads once set.

#include "core/Hook.h"

#include <memory>
#include <vector>

namespace Quor::Model::Data {

struct IdolsData;
struct MycardInfoData;

struct RecordHooks {
    using IdolRows = std::shared_ptr<const std::vector<std::shared_ptr<IdolsData>>>;

    // The idol rows as stored (not sorted); null when no master data is loaded.
    Core::Hook<IdolRows()> idolRows{"RecordHooks.idolRows"};
    // The first idol by display order, or null.
    Core::Hook<std::shared_ptr<IdolsData>()> defaultIdol{"RecordHooks.defaultIdol"};
    // Whether the card is the one the user offers in exchanges.
    Core::Hook<bool(const MycardInfoData& card)> isExchangeCard{"RecordHooks.isExchangeCard"};

    static RecordHooks& hooks();
};

} // namespace Quor::Model::Data
