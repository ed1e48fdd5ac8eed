#pragma once

#include "system/services/app_local_logger.h"

// The style kit's own console logger: debug builds only, category "talvyn.kit".
const AppLocalLogger &kitLogger();
