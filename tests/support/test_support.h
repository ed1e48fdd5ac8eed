#pragma once

#include <QString>

// Shared helpers of the test suite: where fixtures and outside vectors live.
namespace TestSupport {

// ../shared/vectors of the checkout (TALVYN_VECTORS_DIR), for outside test data.
QString vectorsDir();
// tests/fixtures (TALVYN_FIXTURES_DIR).
QString fixturesDir();

} // namespace TestSupport
