/*
 * Loads NPWP check results for the single and the bulk result popup, turns status strings into
 * badges and saves PDF statements. Each fetch takes a credential pair, asks the repository, stores
 * the payload and its flags in the view model, and tells the popup through changed(). Both
 * download methods end in downloadStatement(), which differs only in the ids and the file name it
 * is given. The view models can die with their popup during an await, so each coroutine keeps a
 * QPointer to itself and tests it before it touches a member again.
 */
#include "npwp_hasil_popup_vm.h"

#include "app/components/shared/api_response_handler.h"
#include "app/components/shared/datepicker/indonesian_dates.h"
#include "app/components/shared/file_downloader/file_downloader.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/verification/ktp_event_recorder.h"
#include "data/api/repository/npwp_verification_repository.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/services/app_local_storage.h"
#include "system/services/service_credentials.h"
#include "utils/app_clock.h"
#include "utils/date_formatter.h"

#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNpwpResult, "talvyn.npwp.result")

namespace {

// The key is a copy key, never finished text, so shownText() looks it up.
NpwpStatusBadge greenBadge(const char *key)
{
    return {QString::fromLatin1(key),
            true,
            BadgeColorSet::green(),
            "check_circle_outline",
            AppColors::success};
}

// With translated false the text is shown as it stands; otherwise it must be a copy key.
NpwpStatusBadge redBadge(const QString &text, bool translated = true)
{
    return {text, translated, BadgeColorSet::red(), "cancel_outlined", AppColors::error};
}

// The statement of the given checks, saved under the name; the pair of a
// credential step made here serves this download only.
QCoro::Task<> downloadStatement(QPointer<QWidget> context, QStringList ids, QString fileName)
{
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    // The business id is an argument of the PDF request, so without one the download ends before a
    // credential pair is asked for.
    const std::optional<QString> bizId = store->getBizId();
    if (!bizId)
        co_return;
    CredentialRequest request(CredentialService::verifikasiNpwp);
    request.keepNewPair = false;
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!credentials)
        co_return;
    NpwpVerificationRepository repository;
    // The awaited call gets named locals: a temporary argument of an awaited coroutine is
    // destroyed twice by this compiler, so keep them named.
    const ServiceCredentials sent = *credentials;
    const ByteDownloadReply reply =
        co_await repository.downloadNpwpPdfSummaryByIds(sent, *bizId, ids);
    // A reply marked ok but carrying no download counts as a failed fetch too. With a download in
    // hand but the widget gone, neither branch runs and the bytes are dropped.
    if (!reply.reply.ok || !reply.download) {
        const QString what = QStringLiteral("the statement");
        co_await FileDownloader::reportFetchFailure(context, reply.reply, what);
    } else if (context) {
        const DownloadedBody bytes = reply.download->data;
        const FileDownloader::Result saved =
            co_await FileDownloader::downloadFileFromBytes(context, bytes, fileName);
        // The downloader logged the failed write; the user hears of it here.
        if (saved.outcome == FileDownloader::Outcome::failed && context)
            ToastHelper::show(
                context,
                AppCopy::instance().tr(QStringLiteral("verifikasi_npwp.unduh_popup.gagal_unduh")));
    }
}

} // namespace

QString NpwpStatusBadge::shownText() const
{
    return translated ? AppCopy::instance().tr(text) : text;
}

// An empty optional equals no string, so a missing status falls through to the last line with
// every unknown one. "ACTIVE" gives green, "INACTIVE" red with "tidak_sesuai", and "active",
// "NOT_FOUND" or nothing at all give red with "npwp_tidak_ditemukan".
NpwpStatusBadge NpwpStatusBadge::npwp(const std::optional<QString> &verificationStatus)
{
    if (verificationStatus == QStringLiteral("ACTIVE"))
        return greenBadge("verifikasi_npwp.form.status.npwp_aktif");
    if (verificationStatus == QStringLiteral("INACTIVE"))
        return redBadge(QStringLiteral("verifikasi_npwp.popup_pelajari_status.tidak_sesuai"));
    return redBadge(QStringLiteral("verifikasi_npwp.form.status.npwp_tidak_ditemukan"));
}

// Falls through like npwp(): a missing or unknown status reads as not found. The "INVALID" text is
// no copy key, hence the false that keeps shownText() from looking it up.
NpwpStatusBadge NpwpStatusBadge::spt(const std::optional<QString> &statusSpt)
{
    if (statusSpt == QStringLiteral("VALID"))
        return greenBadge("verifikasi_npwp.form.status.spt_valid");
    if (statusSpt == QStringLiteral("INVALID"))
        return redBadge(QStringLiteral("SPT Tidak Valid"), false);
    return redBadge(QStringLiteral("verifikasi_npwp.form.status.spt_tidak_ditemukan"));
}

// Unlike npwp(), this keeps a check that gave no usable answer apart from a bad number. "INACTIVE"
// and "NOT_FOUND" share one red badge, while a missing or unknown status becomes the grey "failed"
// one, where npwp() would show red.
NpwpStatusBadge NpwpStatusBadge::bulk(const std::optional<QString> &verificationStatus)
{
    if (verificationStatus == QStringLiteral("ACTIVE"))
        return greenBadge("verifikasi_npwp.form.status.sesuai");
    if (verificationStatus == QStringLiteral("INACTIVE") ||
        verificationStatus == QStringLiteral("NOT_FOUND"))
        return redBadge(QStringLiteral("verifikasi_npwp.form.status.tidak_sesuai"));
    return {QStringLiteral("verifikasi_npwp.form.status.failed"),
            true,
            BadgeColorSet::grey(),
            "info_outline",
            AppColors::secondaryText};
}

QString NpwpResultText::localTime(const std::optional<QString> &isoTime)
{
    if (!isoTime)
        return QStringLiteral("-");
    // Text that does not parse, such as "yesterday", is returned unchanged, so the popup still
    // shows what the server sent.
    const QDateTime parsed = QDateTime::fromString(*isoTime, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return *isoTime;
    return QLocale(QStringLiteral("id_ID"))
        .toString(DateFormatter::bankTime(parsed), QStringLiteral("dd MMM yyyy, HH:mm"));
}

QString NpwpResultText::statementFileName(const QString &what)
{
    return QStringLiteral("Surat Keterangan Verifikasi NPWP ") + what + QStringLiteral(".pdf");
}

// ---------------------------------------------------------------------------

NpwpHasilPopupVM::NpwpHasilPopupVM(QString nama,
                                   QString verificationId,
                                   NpwpDocumentType documentType,
                                   QObject *parent)
    : QObject(parent)
    , m_nama(std::move(nama))
    , m_verificationId(std::move(verificationId))
    , m_documentType(documentType)
{}

bool NpwpHasilPopupVM::isNpwpStatusSuccess() const
{
    return m_data && m_data->verificationStatus == QStringLiteral("ACTIVE");
}

// Before a result is in, the status passed on is empty, so this gives the "not found" text. Read
// it only once data() holds a value.
QString NpwpHasilPopupVM::npwpStatusText() const
{
    return NpwpStatusBadge::npwp(m_data ? m_data->verificationStatus : std::nullopt).shownText();
}

bool NpwpHasilPopupVM::isSptStatusSuccess() const
{
    return m_data && m_data->statusSpt == QStringLiteral("VALID");
}

QString NpwpHasilPopupVM::sptStatusText() const
{
    return NpwpStatusBadge::spt(m_data ? m_data->statusSpt : std::nullopt).shownText();
}

QString NpwpHasilPopupVM::formattedCreatedAt() const
{
    return NpwpResultText::localTime(m_data ? m_data->createdAt : std::nullopt);
}

// Runs in three steps: credentials, the request, then the result event. m_isLoading stays true
// until the event is recorded, so the result is announced last. A fetch that fails leaves m_data
// as an earlier fetch set it, so look at loadFailed() before data().
QCoro::Task<> NpwpHasilPopupVM::fetchVerificationResult()
{
    QPointer<NpwpHasilPopupVM> self(this);
    m_isLoading = true;
    m_loadFailed = false;
    Q_EMIT changed();
    const CredentialRequest request(CredentialService::verifikasiNpwp);
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!self)
        co_return;
    std::optional<NpwpDetailPayload> loaded;
    // Assumed until a request has really been made; the reply's own reason replaces it below.
    m_failure = LoadFailure::credentialsMissing();
    if (credentials) {
        NpwpVerificationRepository repository;
        const ServiceCredentials sent = *credentials;
        const QString id = m_verificationId;
        const ApiResult<NpwpDetailResponse> reply =
            co_await repository.getVerificationDetail(sent, id);
        if (!self)
            co_return;
        if (!reply.error.isEmpty())
            qCWarning(lcNpwpResult) << "the result did not decode:" << reply.error;
        // All three must hold: a decoded body, data inside it, and no failure on the request. A
        // body that decoded from a failed request is not used.
        if (reply.value && reply.value->data && !reply.failure.failed())
            loaded = reply.value->data;
        m_failure = LoadFailure::of(reply);
    }
    // LoadFailure::of() ran for a good reply as well, so the reason is cleared here, after it, and
    // only when there is a result.
    if (loaded)
        m_failure.reset();
    if (!loaded) {
        // Nothing to show: the popup says the result could not be loaded.
        qCWarning(lcNpwpResult, "the check result could not be loaded");
        m_isLoading = false;
        m_loadFailed = true;
        Q_EMIT changed();
        co_return;
    }
    // Stored without changed(): the popup hears of it only after the event below has been
    // recorded.
    m_data = loaded;

    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    // The event carries numbers in place of the status words. "ACTIVE" is 1, "INACTIVE" 2 and
    // everything else 3, a missing status included, which are the same three cases as in
    // NpwpStatusBadge::npwp(). sptStatus does the same for spt().
    const auto npwpStatus = [](const std::optional<QString> &s) {
        return s == QStringLiteral("ACTIVE") ? 1 : (s == QStringLiteral("INACTIVE") ? 2 : 3);
    };
    const auto sptStatus = [](const std::optional<QString> &s) {
        return s == QStringLiteral("VALID") ? 1 : (s == QStringLiteral("INVALID") ? 2 : 3);
    };
    // Filled from the local loaded, not from m_data, which another fetch could have replaced
    // during the await above.
    OrderedJsonObject properties;
    properties.insert(QStringLiteral("Reference ID"), m_verificationId)
        .merge(KtpEventRecorder::userProperties(*store))
        .insert(QStringLiteral("Status NPWP"), npwpStatus(loaded->verificationStatus))
        .insert(QStringLiteral("Status SPT"), sptStatus(loaded->statusSpt))
        .insert(QStringLiteral("Tanggal Hasil"), KtpEventRecorder::localTimestamp());
    const QString event = QStringLiteral("Hasil Verifikasi NPWP");
    const QString page = QStringLiteral("Popup Hasil Verifikasi NPWP");
    co_await KtpEventRecorder::record(event, page, properties);
    if (!self)
        co_return;
    m_isLoading = false;
    Q_EMIT changed();
}

// downloadStatement() gets its own copies of the widget pointer, ids and file name and reads
// nothing from the view model, so closing the popup midway does not disturb it. The flag drops
// again whether or not a file was saved, as the helper reports failures itself.
QCoro::Task<> NpwpHasilPopupVM::downloadHasilVerifikasi(QPointer<QWidget> context)
{
    QPointer<NpwpHasilPopupVM> self(this);
    m_isDownloading = true;
    Q_EMIT changed();
    const QStringList ids{m_verificationId};
    const QString fileName = NpwpResultText::statementFileName(m_nama);
    co_await downloadStatement(context, ids, fileName);
    if (!self)
        co_return;
    m_isDownloading = false;
    Q_EMIT changed();
}

// ---------------------------------------------------------------------------

NpwpHasilKolektifPopupVM::NpwpHasilKolektifPopupVM(QStringList verificationIds, QObject *parent)
    : QObject(parent)
    , m_verificationIds(std::move(verificationIds))
{}

// Takes the place of fetchBulkResult() for a payload already in hand: no credentials, no request,
// and the loading ends at once.
void NpwpHasilKolektifPopupVM::setResult(NpwpBulkDetailPayload result)
{
    m_data = std::move(result);
    m_isLoading = false;
    Q_EMIT changed();
}

// Only the type "NPWP" picks the NPWP number; any other type, or none, picks the KTP number. Each
// missing part becomes a dash, so a "KTP" entry without its number reads "- - KTP".
QString NpwpHasilKolektifPopupVM::entryTitle(const NpwpDetailPayload &entry)
{
    const auto orDash = [](const std::optional<QString> &text) {
        return text ? *text : QStringLiteral("-");
    };
    const std::optional<QString> number =
        entry.verificationType == QStringLiteral("NPWP") ? entry.nomorNpwp : entry.nomorKtp;
    return orDash(number) + QStringLiteral(" - ") + orDash(entry.verificationType);
}

// m_isLoading doubles as the success mark: it is cleared inside the branches only when data
// arrived. If it is still true after them, either the credentials or the data were missing, and
// both cases end as one load failure. Unlike the single fetch, this one keeps no reason and
// records no event.
QCoro::Task<> NpwpHasilKolektifPopupVM::fetchBulkResult()
{
    QPointer<NpwpHasilKolektifPopupVM> self(this);
    m_isLoading = true;
    m_loadFailed = false;
    Q_EMIT changed();
    const CredentialRequest request(CredentialService::verifikasiNpwp);
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!self)
        co_return;
    if (credentials) {
        NpwpVerificationRepository repository;
        const ServiceCredentials sent = *credentials;
        const QStringList ids = m_verificationIds;
        const ApiResult<NpwpBulkDetailResponse> reply =
            co_await repository.getBulkVerificationDetail(sent, ids);
        if (!self)
            co_return;
        if (!reply.error.isEmpty())
            qCWarning(lcNpwpResult) << "the bulk result did not decode:" << reply.error;
        if (reply.value && reply.value->data) {
            m_data = reply.value->data;
            m_isLoading = false;
        }
    }
    if (m_isLoading) {
        qCWarning(lcNpwpResult, "the bulk result could not be loaded");
        m_isLoading = false;
        m_loadFailed = true;
    }
    Q_EMIT changed();
}

QCoro::Task<> NpwpHasilKolektifPopupVM::downloadHasilVerifikasi(QPointer<QWidget> context)
{
    QPointer<NpwpHasilKolektifPopupVM> self(this);
    m_isDownloading = true;
    Q_EMIT changed();
    const QStringList ids = m_verificationIds;
    // A bulk check has no single name to put in the file name, so it takes the current day from
    // AppClock. Statements saved on the same day therefore ask for the same name.
    const QString fileName = NpwpResultText::statementFileName(
        IndonesianDates::format(AppClock::now().date(), QStringLiteral("dd MMM yy")));
    co_await downloadStatement(context, ids, fileName);
    if (!self)
        co_return;
    m_isDownloading = false;
    Q_EMIT changed();
}
