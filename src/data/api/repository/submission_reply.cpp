#include "submission_reply.h"

#include "data/api/repository/reply_decoding.h"

ApiResult<SubmissionResponse> SubmissionReply::read(const ApiReply &reply)
{
    const int status = reply.statusCode();
    if (!reply.ok || (status != 200 && status != 201))
        return {};
    if (reply.body().isEmpty()) {
        ApiResult<SubmissionResponse> result;
        result.error = QStringLiteral("the reply has no body");
        return result;
    }
    return ReplyDecoding::model<SubmissionResponse>(reply.body());
}
