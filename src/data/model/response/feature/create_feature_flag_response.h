#pragma once

#include "data/model/response/feature/feature_flag_data.h"
#include "data/model/response/main_backend_response.h"

using CreateFeatureFlagResponse = MainBackendResponse<FeatureFlagData>;
