#pragma once
// CardCacheLinker: links the card caches, which sit below the card store and the user data
// store, to the store's file operations and to the user's exchange card, and the card records
// to the material lookup (NameCardRecordLinker). The composition root calls Link once.

namespace Quor {

class CardCacheLinker {
public:
    CardCacheLinker() = delete;
    static void Link();
};

} // namespace Quor
