#pragma once
// NameCardRecordLinker: gives the card records, which sit below the material registries, their
// lookup of idol materials. CardCacheLinker::Link calls it at start-up.

namespace Quor {

class NameCardRecordLinker {
public:
    NameCardRecordLinker() = delete;
    static void Link();
};

} // namespace Quor
