#pragma once

#include "data/model/response/feature/feature_flag_data.h"
#include "data/model/response/main_backend_response.h"

// The flags of one business; no data when the business has none yet.
using GetDetailFeatureFlagResponse = MainBackendResponse<FeatureFlagData>;
