#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>

class SubstituteBackend;
struct RecordedRequest;
struct Reply;
struct SampleData;

// What the KTP and NPWP check backends answer alike.
namespace VerificationRoutes {

struct Service
{
    QString appCode;
    // The KTP backend's error bodies carry "payload": null, the NPWP one's none.
    bool nullPayloadOnError;

    QJsonObject failure(const QString &message) const;
    // The service checks the signature, token and app id last issued for it,
    // on top of the bearer the route asks for; else it answers 401.
    bool
    headersValid(SubstituteBackend &server, const RecordedRequest &request, Reply &reply) const;
};

// What a list request asks: "bizId", "page" (from 1), "pageSize", "search"
// and "orderDirection" ("ASC", else newest first).
struct ListQuery
{
    QString bizId;
    int page = 1;
    int pageSize = 10;
    QString search;
    bool ascending = false;

    static ListQuery of(const RecordedRequest &request, int defaultPageSize);
    // The asked page of the matching rows (given oldest first) as the list's payload.
    QJsonObject payload(const QJsonArray &oldestFirst) const;
};

// The PDF statements: of chosen checks (POST byIdsPath, "verificationIds"
// comma-separated, every one a check of the service, else 404; with the
// service's headers) and of a date range (GET rangePath, the bearer only).
// namesTheFile: the chosen checks' statement comes as "summary.pdf".
void registerStatements(SubstituteBackend &server,
                        const Service &service,
                        const QString &byIdsPath,
                        const QString &rangePath,
                        std::function<bool(SampleData &, const QString &)> isCheck,
                        bool namesTheFile);

} // namespace VerificationRoutes
