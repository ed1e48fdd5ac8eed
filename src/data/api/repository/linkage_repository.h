#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/linkage/submission_response.h"
#include "system/services/service_credentials.h"
#include "utils/ordered_json_object.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// What a linkage deposit asks for, as the form collected it.
struct LinkageDepositoBody
{
    qint64 nominal = 0;
    QString detailPenggunaan;
    QString namaBank; // the bank's name, never its code
    QString namaRekeningBank;
    QString noRekeningBank;
};

/*
 * The linkage backend's submissions. Stateless; callers make one where they
 * need it and do the credential step themselves.
 *
 * A submission counts as answered only for HTTP 200 or 201 with a body that
 * reads as the reply; any other status, an empty or unreadable body, or no
 * answer at all gives nothing (with the read error where there was one).
 * What the reply's success flag means is the caller's to decide.
 */
class LinkageRepository
{
public:
    // The multipart deposit request; the letter, when given, is streamed from
    // disk under the last segment of its path.
    QCoro::Task<ApiResult<LinkageDepositoResponse>>
    submitDeposito(LinkageDepositoBody body,
                   std::optional<QString> letterPath,
                   ServiceCredentials credentials);

    // The credit application as JSON, the body sent exactly as given.
    QCoro::Task<ApiResult<LinkageCreditResponse>>
    submitLinkageCredit(OrderedJsonObject body, ServiceCredentials credentials);

    // The parts of the deposit request, in the order the backend reads them.
    static MultipartForm depositoForm(const LinkageDepositoBody &body,
                                      const std::optional<QString> &letterPath);
    // The text after the last "/", or the whole path when it holds none.
    static QString letterFileName(const QString &path);
};
