#pragma once
// CardCacheLinker: plugs the loading shield, the card store's file operations and the user data
// store into the card caches, which sit below all three, and the material lookup into the card
// records (NameCardRecordLinker). Start-up calls Link once.

namespace Quor {

class CardCacheLinker {
public:
    CardCacheLinker() = delete;
    static void Link();
};

} // namespace Quor
