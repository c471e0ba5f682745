/*
 * Holds the process-wide hook table, built at first use.
 */
#include "ui/UiHooks.h"

namespace Quor {

UiHooks& UiHooks::hooks() {
    static UiHooks table;
    return table;
}

} // namespace Quor
