#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/linkage/submission_response.h"

// How the linkage and co-lending backends answer a submission: only 200 or
// 201 with a readable body is an answer; everything else gives nothing, with
// the read error when a body was there to read.
namespace SubmissionReply {

ApiResult<SubmissionResponse> read(const ApiReply &reply);

} // namespace SubmissionReply
