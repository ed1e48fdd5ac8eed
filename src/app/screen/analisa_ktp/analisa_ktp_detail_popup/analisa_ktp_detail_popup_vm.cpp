/*
 * Fetches one check, turns the payload into texts ready to draw and saves the PDF statement, in
 * coroutines that report through changed(). A load obtains credentials, calls the repository,
 * stores record and failure together, records the result event and then signals. A download works
 * from the record already loaded, so without one it fetches nothing. The object can be destroyed
 * while a load or download is suspended, so both test a QPointer to it after each wait before
 * touching members again.
 */
#include "analisa_ktp_detail_popup_vm.h"

#include "app/components/shared/api_response_handler.h"
#include "app/components/shared/verification/ktp_event_recorder.h"
#include "app/components/shared/verification/ktp_statement.h"
#include "data/api/repository/id_verification_repository.h"
#include "system/services/app_local_storage.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>
#include <QTimeZone>

Q_LOGGING_CATEGORY(lcKtpDetail, "talvyn.ktp.detail")

namespace {

QString orDash(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? *text : QStringLiteral("-");
}

} // namespace

// With NIK, name and birth date matched, a check without a selfie address is verified; with an
// address but no similarity status it is not, because the missing status counts as false. Absent
// texts become dashes here, while the selfie fields stay optional so that "none sent" remains
// distinguishable.
AnalisaKtpDetailData AnalisaKtpDetailData::fromPayload(const IdVerificationDetailPayloadData &p)
{
    AnalisaKtpDetailData d;
    // A selfie that was sent must match too; the liveness result plays no part.
    d.isVerified = p.isNikVerified && p.isNameVerified && p.isBirthDateVerified &&
                   (!p.selfieImageUrl || p.similarityStatus.value_or(false));
    d.submittedBy = orDash(p.userName);
    d.submittedAt = AnalisaKtpDetailPopupVM::submittedAtText(p.createdAt);
    d.nik = orDash(p.nik);
    d.isNikVerified = p.isNikVerified;
    d.ktpImageUrl = p.ktpImageUrl.value_or(QString());
    d.name = orDash(p.name);
    d.isNameVerified = p.isNameVerified;
    d.dateOfBirth = AnalisaKtpDetailPopupVM::dateOfBirthText(p.dob);
    d.isBirthDateVerified = p.isBirthDateVerified;
    d.selfieImageUrl = p.selfieImageUrl;
    d.selfieImageName = p.selfieImageName;
    d.similarityStatus = p.similarityStatus;
    // Without a liveness block isLive stays empty rather than false; the recorded event reports
    // both as 2.
    if (p.selfieImageLiveness)
        d.isLive = p.selfieImageLiveness->isLive;
    return d;
}

AnalisaKtpDetailPopupVM::AnalisaKtpDetailPopupVM(QObject *parent)
    : QObject(parent)
{}

// "2024-03-05T20:30:00Z" gives "06 Mar 2024, 03:30": the seven hours can move the date as well.
// "2024-03-05T10:00:00+07:00" first becomes 03:00 UTC and ends at 10:00 again.
QString AnalisaKtpDetailPopupVM::submittedAtText(const std::optional<QString> &createdAt)
{
    if (!createdAt || createdAt->isEmpty())
        return QStringLiteral("-");
    QDateTime parsed = QDateTime::fromString(*createdAt, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return QStringLiteral("-");
    // A time with a zone is shown as UTC; a zoneless one keeps its wall time.
    if (parsed.timeSpec() != Qt::LocalTime)
        parsed = parsed.toUTC();
    const QDateTime shown = parsed.addSecs(25200);
    return QLocale(QStringLiteral("id_ID")).toString(shown, QStringLiteral("dd MMM yyyy, HH:mm"));
}

// "05-03-1990" gives "05 Mar 1990". An empty text or an impossible day such as "31-02-1990" makes
// an invalid date and so ends as the dash.
QString AnalisaKtpDetailPopupVM::dateOfBirthText(const std::optional<QString> &dob)
{
    if (!dob)
        return QStringLiteral("-");
    const QDate date = QDate::fromString(*dob, QStringLiteral("dd-MM-yyyy"));
    if (!date.isValid())
        return QStringLiteral("-");
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date, QStringLiteral("dd MMM yyyy"));
}

// An empty name gives "Surat Keterangan Verifikasi KTP -.pdf", the same as the dash that
// fromPayload puts in for a missing name.
QString AnalisaKtpDetailPopupVM::statementFileName(const QString &name)
{
    const QString shown = name.isEmpty() ? QStringLiteral("-") : name;
    return QStringLiteral("Surat Keterangan Verifikasi KTP ") + shown + QStringLiteral(".pdf");
}

// The id is taken by value so that the coroutine's own frame keeps it alive across the waits.
QCoro::Task<> AnalisaKtpDetailPopupVM::getAnalisaKtpDetail(QString verificationId)
{
    QPointer<AnalisaKtpDetailPopupVM> self(this);
    // Signals before the first wait, so a retry drops the failed look at once. m_failure keeps its
    // old value until the load ends, so read it together with loadFailed().
    if (m_loadFailed) {
        m_loadFailed = false;
        Q_EMIT changed();
    }
    const CredentialRequest request(CredentialService::verifikasiKtp);
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!self)
        co_return;
    std::optional<AnalisaKtpDetailData> loaded;
    std::optional<LoadFailure> failure;
    if (credentials) {
        IdVerificationRepository repository;
        const ServiceCredentials sent = *credentials;
        const ApiResult<IdVerificationDetailResponse> reply =
            co_await repository.getIdentityVerificationDetail(sent, verificationId);
        if (!self)
            co_return;
        // A reply counts as loaded when it decoded, carries a payload and reports no failure;
        // otherwise the reason is derived from the reply itself.
        if (reply.value && reply.value->payload && !reply.failure.failed()) {
            loaded = AnalisaKtpDetailData::fromPayload(*reply.value->payload);
        } else {
            failure = LoadFailure::of(reply);
        }
        if (!loaded && !reply.error.isEmpty())
            qCWarning(lcKtpDetail) << "the check result did not decode:" << reply.error;
        else if (!loaded)
            qCWarning(lcKtpDetail, "the check result could not be loaded");
    } else {
        qCWarning(lcKtpDetail, "no credentials for the check result: nothing loaded");
        failure = LoadFailure::credentialsMissing();
    }
    // Set together without a wait in between, so record, flag and reason always agree for a
    // reader. A failed reload also clears the record of an earlier success.
    m_data = loaded;
    m_loadFailed = !loaded;
    m_failure = failure;
    if (loaded) {
        // changed() follows only after the event has been recorded, though data() already returns
        // the new record during that wait.
        co_await trackResultKtpVerification(*loaded, verificationId);
        if (!self)
            co_return;
    }
    Q_EMIT changed();
}

// Both arguments are copies and no member is used, so this can run on after the view model is
// gone.
QCoro::Task<> AnalisaKtpDetailPopupVM::trackResultKtpVerification(AnalisaKtpDetailData data,
                                                                  QString verificationId)
{
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    // 1 stands for a match and 2 for the rest. A check without a selfie therefore reports 2 for
    // both selfie statuses.
    const auto status = [](bool ok) { return ok ? 1 : 2; };
    OrderedJsonObject properties;
    properties.insert(QStringLiteral("Reference ID"), verificationId)
        .merge(KtpEventRecorder::userProperties(*store))
        .insert(QStringLiteral("Status KTP"), status(data.isNikVerified))
        .insert(QStringLiteral("Status Nama Lengkap"), status(data.isNameVerified))
        .insert(QStringLiteral("Status Tanggal Lahir"), status(data.isBirthDateVerified))
        .insert(QStringLiteral("Status Kecocokan Swafoto"),
                status(data.similarityStatus.value_or(false)))
        .insert(QStringLiteral("Status Keaslian Swafoto"), status(data.isLive.value_or(false)))
        .insert(QStringLiteral("Tanggal Hasil"), KtpEventRecorder::localTimestamp());
    const QString event = QStringLiteral("Hasil KTP Verifikasi");
    const QString page = QStringLiteral("Popup Hasil Verifikasi KTP");
    co_await KtpEventRecorder::record(event, page, properties);
}

QCoro::Task<> AnalisaKtpDetailPopupVM::downloadHasilVerifikasi(QPointer<QWidget> context,
                                                               QString verificationId)
{
    QPointer<AnalisaKtpDetailPopupVM> self(this);
    m_isDownloading = true;
    Q_EMIT changed();
    // A copy, because a load finishing during the waits below replaces m_data; the file name must
    // still belong to the record shown when the download began.
    const std::optional<AnalisaKtpDetailData> shown = m_data;
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    const std::optional<QString> bizId = store->getBizId();
    const CredentialRequest request(CredentialService::verifikasiKtp);
    std::optional<ServiceCredentials> credentials;
    // Credentials are requested only with a business id and a record at hand. Their presence below
    // thus also proves that bizId and shown may be dereferenced.
    if (bizId && shown)
        credentials = co_await ServiceCredentialStep::obtain(request);
    if (!self)
        co_return;
    if (credentials) {
        IdVerificationRepository repository;
        const ServiceCredentials sent = *credentials;
        // The bulk endpoint serves the single check too, as a list of one id.
        const QStringList ids{verificationId};
        const ByteDownloadReply reply = co_await repository.downloadBulkResult(sent, *bizId, ids);
        if (!self)
            co_return;
        co_await saveKtpStatement(context, reply, statementFileName(shown->name));
        if (!self)
            co_return;
    }
    // Reached with or without credentials, so the busy state ends in both cases; after a download
    // it lasts until the save step has returned.
    m_isDownloading = false;
    Q_EMIT changed();
}
