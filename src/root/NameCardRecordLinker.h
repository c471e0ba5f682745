#pragma once
// NameCardRecordLinker: gives the card records, which sit below the material registries and the
// master data, their lookups of idol and common materials and of sozai icon rows.
// CardCacheLinker::Link calls it at start-up.

namespace Quor {

class NameCardRecordLinker {
public:
    NameCardRecordLinker() = delete;
    static void Link();
};

} // namespace Quor
