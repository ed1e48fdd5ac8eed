#pragma once

#include "data/api/client/api_types.h"
#include "data/api/client/no_answer_reason.h"
#include "data/model/response/credit_bureau/credit_bureau_responses.h"
#include "system/services/service_credentials.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class AnalysisApiClient;

// The analysis backends that share the session list, file list and result downloads: the
// two credit bureaus and the bank statements. They differ only in what CreditBureauApi names;
// the bank statements' uploads and refresh are BankSaRepository's.
enum class CreditBureau { pefindo, slik, bankStatement };

// What tells the two backends apart.
namespace CreditBureauApi {
// "/pefindo", "/slik" or "/bank-statement": the prefix of every path.
QString pathPrefix(CreditBureau bureau);
// "pefindoId", "slikId" or "bankStatementId": the session id in queries, forms and replies.
const char *idKey(CreditBureau bureau);
CredentialService credentialService(CreditBureau bureau);
// How the screens ask for the service's credentials: the bank statements by the stored app id.
CredentialRequest credentialRequest(CreditBureau bureau);
AnalysisApiClient &client(CreditBureau bureau);
} // namespace CreditBureauApi

// What one upload request carries besides the credentials.
struct CreditUploadFile
{
    QString filePath;
    // Empty for the first file of a new session, which sends the four fields below instead.
    QString analysisId;
    QString sessionName;
    std::optional<QString> userId;
    std::optional<QString> bizId;
    std::optional<QString> bankCode;
    // Sent only when not empty.
    QString password;
};

/*
 * The calls of one credit-bureau analysis backend, with the caller's service
 * credentials on every request. Made where it is used; it keeps only why its
 * last upload or processing call got no answer (noAnswer()), as QFile keeps
 * its last error, for the failure popup's reason line.
 *
 * A failed request (transport or a status outside 200-299) gives nothing, as
 * does an empty body; a body that is not the reply's JSON is an error for the
 * caller (ApiResult::error). An upload counts only when answered 200 or 201,
 * a download only when answered 200 (even with no bytes).
 */
class CreditBureauRepository
{
public:
    explicit CreditBureauRepository(CreditBureau bureau)
        : m_bureau(bureau)
    {}

    CreditBureau bureau() const { return m_bureau; }
    NoAnswerReason noAnswer() const { return m_noAnswer; }
    // The reply of the last download that brought no file, for its cause.
    ApiReply downloadFailure() const { return m_downloadFailure; }

    QCoro::Task<ApiResult<CreditActivityListResponse>>
    getActivityList(ServiceCredentials credentials, QString bizId, int page);
    QCoro::Task<ApiResult<CreditActivityDetailResponse>>
    getActivityDetail(ServiceCredentials credentials, QString analysisId, int page);
    QCoro::Task<ApiResult<CreditUploadResponse>>
    uploadDokumen(ServiceCredentials credentials, MultipartForm form, SendProgress onProgress);
    QCoro::Task<ApiResult<CreditPublishResponse>> publish(ServiceCredentials credentials,
                                                          QString analysisId);
    QCoro::Task<ApiResult<CreditRefreshResponse>>
    refreshStatusActivityList(ServiceCredentials credentials, QString analysisId);
    QCoro::Task<std::optional<DownloadedBody>> downloadExcelFile(ServiceCredentials credentials,
                                                                 QString analysisId);
    QCoro::Task<std::optional<DownloadedBody>> downloadPdfFile(ServiceCredentials credentials,
                                                               QString fileId);

    /*
     * The form of one upload, fields in the order the backend reads them: the
     * session fields (or the session id of a later file), the password as a
     * one-element JSON array, then the file as "application/pdf". The part's
     * file name is the file's own name, never the folders above it, which
     * would tell the backend about the user's home folder.
     */
    static MultipartForm uploadForm(CreditBureau bureau, const CreditUploadFile &file);

private:
    CreditBureau m_bureau;
    NoAnswerReason m_noAnswer = NoAnswerReason::none;
    ApiReply m_downloadFailure;
};

class PefindoRepository : public CreditBureauRepository
{
public:
    PefindoRepository()
        : CreditBureauRepository(CreditBureau::pefindo)
    {}
};

class SlikRepository : public CreditBureauRepository
{
public:
    SlikRepository()
        : CreditBureauRepository(CreditBureau::slik)
    {}
};
