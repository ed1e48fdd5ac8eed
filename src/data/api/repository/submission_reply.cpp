#include "submission_reply.h"

#include "data/api/repository/reply_decoding.h"

ApiResult<SubmissionResponse> SubmissionReply::read(const ApiReply &reply)
{
    // Each outcome says why it has no answer: a refusal's status and reason
    // reach the form.
    const int status = reply.statusCode();
    if (!reply.ok || (status != 200 && status != 201))
        return ReplyDecoding::stamped(ApiResult<SubmissionResponse>{}, reply);
    if (reply.body().isEmpty()) {
        ApiResult<SubmissionResponse> result;
        result.error = QStringLiteral("the reply has no body");
        return ReplyDecoding::stamped(std::move(result), reply);
    }
    return ReplyDecoding::stamped(ReplyDecoding::model<SubmissionResponse>(reply), reply);
}
