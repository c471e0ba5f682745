/*
 * Holds the one table of hooks, built on first use.
 */
#include "collection/CollectionHooks.h"

namespace Quor {

CollectionHooks& CollectionHooks::hooks() {
    static CollectionHooks table;
    return table;
}

} // namespace Quor
