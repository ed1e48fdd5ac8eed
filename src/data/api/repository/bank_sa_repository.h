#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/bank_sa/bank_sa_responses.h"
#include "system/services/service_credentials.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// One Esensial upload: a file of an open session with the bank it comes from.
struct EsensialUploadFile
{
    QString filePath;
    QString bankStatementId;
    QString bankName;
    QString password; // sent as typed, only when not empty
};

// One Komprehensif upload: the first file opens the session from its fields,
// a later one names the session.
struct KomprehensifUploadFile
{
    QString filePath;
    QString bankStatementId; // empty for the first file of a session
    QString sessionName;
    std::optional<QString> userId;
    std::optional<QString> bizId;
    std::optional<QString> bankCode;
    QString password; // sent as a one-element JSON list, only when not empty
};

/*
 * The calls of the bank-statement analysis backend, with the caller's service
 * credentials on every request but the bank-name list. Stateless: made where
 * it is used.
 *
 * A failed request (transport or a status outside 200-299) gives nothing, as
 * does an empty body; a body that is not the reply's JSON is an error for the
 * caller (ApiResult::error). An upload counts only when answered 200 or 201,
 * a download only when answered 200.
 */
class BankSaRepository
{
public:
    QCoro::Task<ApiResult<BankStatementActivityListResponse>>
    getBankStatementActivityList(ServiceCredentials credentials, QString bizId, int page);
    QCoro::Task<ApiResult<BankStatementActivityDetailResponse>> getBankStatementActivityDetail(
        ServiceCredentials credentials, QString bankStatementId, int page);
    QCoro::Task<ApiResult<BankStatementGenerateSessionResponse>>
    unggahMutasiRekeningGenerateSession(ServiceCredentials credentials,
                                        QString bizId,
                                        QString sessionName,
                                        QString userId);
    QCoro::Task<ApiResult<BankStatementActivityListBankNamesResponse>> getListBankNames();
    QCoro::Task<ApiResult<BankStatementUploadResponse>> uploadBankStatement(
        ServiceCredentials credentials, MultipartForm form, SendProgress onProgress);
    QCoro::Task<ApiResult<BankStatementPublishResponse>>
    publishBankStatement(ServiceCredentials credentials, QString bankStatementId);
    QCoro::Task<ApiResult<BankStatementKomprehensifUploadResponse>> uploadDokumenKomprehensif(
        ServiceCredentials credentials, MultipartForm form, SendProgress onProgress);
    QCoro::Task<ApiResult<BankStatementPublishResponse>>
    processDokumenKomprehensif(ServiceCredentials credentials,
                               QString bankStatementId,
                               std::optional<QString> windowDressing,
                               std::optional<QString> supplier,
                               std::optional<QString> buyer);
    QCoro::Task<ApiResult<RefreshStatusActivityListResponse>>
    refreshStatusActivityListKomprehensif(ServiceCredentials credentials, QString bankStatementId);
    QCoro::Task<std::optional<DownloadedBody>>
    downloadPdfFileBankStatement(ServiceCredentials credentials, QString fileId);
    QCoro::Task<std::optional<DownloadedBody>>
    downloadExcelFileBankStatement(ServiceCredentials credentials, QString bankStatementId);

    // A keyword text cut at every ",", each piece trimmed, empty pieces kept;
    // a blank text gives no pieces.
    static QStringList splitCommaSeparated(const QString &text);
    // The process body: a key per given text, in the order windowDressing,
    // supplier, buyer; empty when no text is given.
    static OrderedJsonObject processBody(const std::optional<QString> &windowDressing,
                                         const std::optional<QString> &supplier,
                                         const std::optional<QString> &buyer);

    /*
     * The forms of one upload, text fields first and the file last as
     * "application/pdf". The part's file name is the file's own name, never
     * the folders above it, which would tell the backend about the user's
     * home folder.
     */
    static MultipartForm esensialUploadForm(const EsensialUploadFile &file);
    static MultipartForm komprehensifUploadForm(const KomprehensifUploadFile &file);
};
