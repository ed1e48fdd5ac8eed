/*
 * Builds the kit's logger on the first call; later calls return the same object.
 */
#include "kit_logger.h"

const AppLocalLogger &kitLogger()
{
    static const AppLocalLogger logger("talvyn.kit");
    return logger;
}
