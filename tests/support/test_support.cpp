#include "test_support.h"

#include <QtGlobal>

QString TestSupport::vectorsDir()
{
    return qEnvironmentVariable("TALVYN_VECTORS_DIR");
}

QString TestSupport::fixturesDir()
{
    return qEnvironmentVariable("TALVYN_FIXTURES_DIR");
}
