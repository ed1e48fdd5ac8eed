/*
 * Posts two kinds of co-lending submission and gives both replies to SubmissionReply::read, so one
 * rule decides what counts as accepted; they differ in path and headers.
 */
#include "co_landing_repository.h"

#include "data/api/client/api_client_talvyn_connect_co_lending.h"
#include "data/api/repository/submission_reply.h"

QCoro::Task<ApiResult<ColendingResponse>>
CoLandingRepository::submitIndividu(OrderedJsonObject body, ServiceCredentials credentials)
{
    const HeaderList headers = credentials.headers();
    const ApiReply reply = co_await ApiClientTalvynConnectCoLending::instance().postOrdered(
        QStringLiteral("/colending/individu"), body, headers);
    co_return SubmissionReply::read(reply);
}

QCoro::Task<ApiResult<ColendingResponse>>
CoLandingRepository::submitBisnisUnit(OrderedJsonObject body, ServiceCredentials credentials)
{
    // Written out by hand because credentials.headers() would also send the app id, which
    // submitIndividu needs and this path does not take.
    const HeaderList headers{{QStringLiteral("tc-x-signature"), credentials.signature},
                             {QStringLiteral("tc-x-token"), credentials.token}};
    const ApiReply reply = co_await ApiClientTalvynConnectCoLending::instance().postOrdered(
        QStringLiteral("/colending/bisnis_unit"), body, headers);
    co_return SubmissionReply::read(reply);
}
