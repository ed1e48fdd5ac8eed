/*
 * Loads the collective result of a set of verification ids, turns its raw values into badges, time
 * texts and a file name, and downloads the statement for the same ids. Both coroutines set their
 * flag, emit changed, await credentials and then the repository, and emit changed again when done,
 * so a listener only has to reread the getters. The object may be destroyed while a coroutine is
 * suspended, so each await is followed by a check of a QPointer to it before any member is
 * touched.
 */
#include "hasil_kolektif_ktp_popup_vm.h"

#include "app/components/shared/api_response_handler.h"
#include "app/components/shared/datepicker/indonesian_dates.h"
#include "app/components/shared/verification/ktp_statement.h"
#include "data/api/repository/id_verification_repository.h"
#include "system/services/app_local_storage.h"
#include "system/services/service_credentials.h"
#include "utils/app_clock.h"
#include "utils/date_formatter.h"

#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcKtpBulkResult, "talvyn.ktp.bulk_result")

HasilKolektifKtpPopupVM::HasilKolektifKtpPopupVM(QStringList verificationIds, QObject *parent)
    : QObject(parent)
    , m_verificationIds(std::move(verificationIds))
{}

void HasilKolektifKtpPopupVM::setResult(IdVerificationBulkDetailPayload result)
{
    // The fields are set before the signal goes out, because a directly connected listener rereads
    // them during the emit.
    m_result = std::move(result);
    m_isLoading = false;
    Q_EMIT changed();
}

HasilKolektifKtpPopupVM::Badge
HasilKolektifKtpPopupVM::badgeFor(const std::optional<QString> &verificationResult)
{
    // An empty optional never equals a string, so a missing result falls through both tests to the
    // grey badge without a check of its own. So does "match" in lower case.
    if (verificationResult == QStringLiteral("MATCH"))
        return {QStringLiteral("ktp_verifikasi_ktp.form.sesuai"),
                BadgeColorSet::green(),
                "check_circle_outline",
                AppColors::success};
    if (verificationResult == QStringLiteral("NOT_MATCH"))
        return {QStringLiteral("ktp_verifikasi_ktp.form.tidak_sesuai"),
                BadgeColorSet::red(),
                "cancel_outlined",
                AppColors::error};
    return {QStringLiteral("ktp_verifikasi_ktp.form.failed"),
            BadgeColorSet::grey(),
            "info_outline",
            AppColors::secondaryText};
}

QString HasilKolektifKtpPopupVM::submissionTimeText(const QString &submissionTime)
{
    QDateTime parsed = QDateTime::fromString(submissionTime, Qt::ISODateWithMs);
    // Text that is not ISO 8601 is shown as it came: "kemarin" stays "kemarin", and an empty
    // string stays empty.
    if (!parsed.isValid())
        return submissionTime;
    return QLocale(QStringLiteral("id_ID"))
        .toString(DateFormatter::bankTime(parsed), QStringLiteral("dd MMM yyyy, HH:mm"));
}

QString HasilKolektifKtpPopupVM::statementFileName(const QDate &today)
{
    // The name carries the day but no time, so two statements fetched on the same day are offered
    // under the same name.
    return QStringLiteral("Surat Keterangan Verifikasi KTP ") +
           IndonesianDates::format(today, QStringLiteral("dd MMM yy")) + QStringLiteral(".pdf");
}

QCoro::Task<> HasilKolektifKtpPopupVM::fetchResult()
{
    QPointer<HasilKolektifKtpPopupVM> self(this);
    m_isLoading = true;
    m_loadFailed = false;
    Q_EMIT changed();
    const CredentialRequest request(CredentialService::verifikasiKtp);
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!self)
        co_return;
    if (credentials) {
        IdVerificationRepository repository;
        const ServiceCredentials sent = *credentials;
        // A copy held by the coroutine itself, so the ids outlast the view model if it goes away
        // during the request.
        const QStringList ids = m_verificationIds;
        const ApiResult<IdVerificationBulkDetailResponse> reply =
            co_await repository.getBulkDetail(sent, ids);
        if (!self)
            co_return;
        if (!reply.error.isEmpty())
            qCWarning(lcKtpBulkResult) << "the bulk result did not decode:" << reply.error;
        // The payload alone decides success. A decode error is only logged above, and a reply
        // without a payload falls through to the failure state below.
        if (reply.value && reply.value->payload) {
            m_result = *reply.value->payload;
            m_isLoading = false;
            Q_EMIT changed();
            co_return;
        }
    }
    // Nothing to show: the popup says so and offers another try.
    qCWarning(lcKtpBulkResult, "the bulk result could not be loaded");
    m_isLoading = false;
    m_loadFailed = true;
    Q_EMIT changed();
}

QCoro::Task<> HasilKolektifKtpPopupVM::downloadHasilVerifikasi(QPointer<QWidget> context)
{
    QPointer<HasilKolektifKtpPopupVM> self(this);
    m_isDownloading = true;
    Q_EMIT changed();
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    // Without a business id no credentials are asked for, so the block below, which dereferences
    // bizId, is entered only when there is one.
    const std::optional<QString> bizId = store->getBizId();
    // A pair obtained here serves this download only.
    CredentialRequest request(CredentialService::verifikasiKtp);
    request.keepNewPair = false;
    std::optional<ServiceCredentials> credentials;
    if (bizId)
        credentials = co_await ServiceCredentialStep::obtain(request);
    if (!self)
        co_return;
    if (credentials) {
        IdVerificationRepository repository;
        const ServiceCredentials sent = *credentials;
        const QStringList ids = m_verificationIds;
        const ByteDownloadReply reply = co_await repository.downloadBulkResult(sent, *bizId, ids);
        if (!self)
            co_return;
        co_await saveKtpStatement(context, reply, statementFileName(AppClock::now().date()));
        if (!self)
            co_return;
    }
    // Also reached when the id or the credentials are missing, so the downloading state ends on
    // every path where the view model still exists.
    m_isDownloading = false;
    Q_EMIT changed();
}
