/*
 * Holds the bank's package, its consent documents and its last connection in memory, and keeps
 * them in step with the backend and the local store. The operations are coroutines: each reads
 * what it needs from the store, asks a repository, then updates the members and emits changed. The
 * object may be deleted or the session may end during a wait, so members are touched after one
 * only once the self pointer has been checked, and the reads and the flag write also compare the
 * session count. getAppApproval has to run before connectPlan and postApprovalUser, which work
 * from the documents it collected.
 */
#include "analisa_mutasi_rekening_setting_vm.h"

#include "app/components/shared/datepicker/indonesian_dates.h"
#include "app/components/shared/file_downloader/file_downloader.h"
#include "app/components/shared/file_picker/file_dialog_setup.h"
#include "data/api/client/approval_text_fetcher.h"
#include "data/api/repository/eda_repository.h"
#include "data/api/repository/feature_flag_repository.h"
#include "system/services/app_local_storage.h"
#include "system/state/session_scope.h"
#include "utils/app_clock.h"
#include "utils/general_utils.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

Q_LOGGING_CATEGORY(lcAmrSetting, "talvyn.amr.setting")

namespace {

// A flag's value: a missing key is false; anything but a boolean is an error.
std::optional<bool> flagOf(const QJsonObject &flags, const char *key)
{
    const QJsonValue value = flags.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return false;
    // Nothing is converted: the text "true" gives no value, and getCurrentPaket then stays with
    // the package from the store.
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

QString contentTypeOf(const QMap<QString, QStringList> &headers)
{
    // Walks the map because its keys are case-sensitive while header names are not. Without a
    // match the result is empty, which fallbackDocumentName treats as a zip.
    for (auto it = headers.constBegin(); it != headers.constEnd(); ++it) {
        if (it.key().compare(QLatin1String("content-type"), Qt::CaseInsensitive) == 0 &&
            !it.value().isEmpty())
            return it.value().constFirst();
    }
    return {};
}

} // namespace

AnalisaMutasiRekeningSettingVm::AnalisaMutasiRekeningSettingVm(QObject *parent)
    : QObject(parent)
{
    // The object is passed along with the lambda because the lambda uses it when the session ends.
    SessionScope::onEnd(this, [this] { startAfresh(); });
}

// Resets all members first and notifies once at the end, so a listener never reads a half-cleared
// state. The local store is not touched here.
void AnalisaMutasiRekeningSettingVm::startAfresh()
{
    m_currentPaket.reset();
    m_paketKnown = false;
    m_currentPaketCode.reset();
    m_paketFailure.reset();
    m_approvalFailure.reset();
    m_logFailure.reset();
    m_saveFailure = ApiFailure();
    m_roleCode.reset();
    m_jwtToken.reset();
    m_userId.reset();
    m_lastConnectedName.clear();
    m_lastConnectedDate.clear();
    m_approvals.clear();
    m_approvalsListed = false;
    Q_EMIT changed();
}

AnalisaMutasiRekeningSettingVm &AnalisaMutasiRekeningSettingVm::appWide()
{
    // Made at the first call and never deleted, so the reference stays good until the process ends
    // and no destructor runs during shutdown.
    static auto *vm = new AnalisaMutasiRekeningSettingVm;
    return *vm;
}

bool AnalisaMutasiRekeningSettingVm::canChangePaket() const
{
    // The role is filled in by getCurrentPaket, so the answer is false until that has read the
    // store.
    return m_roleCode && !m_roleCode->isEmpty() && *m_roleCode != QLatin1String("USER");
}

QStringList AnalisaMutasiRekeningSettingVm::approvalTypes()
{
    // getAppApproval uses this list twice: to ask for the documents and to ignore entries of other
    // types in the answer.
    return {AmrPakets::pricingCode(AmrPaket::esensial),
            AmrPakets::partnerTermsCode(AmrPaket::esensial),
            AmrPakets::pricingCode(AmrPaket::komprehensif),
            AmrPakets::partnerTermsCode(AmrPaket::komprehensif)};
}

// Decides from what getAppApproval left behind, without asking the backend. With just the terms
// listed and their text here the plan is consentLetter; with neither document listed it is atOnce.
AnalisaMutasiRekeningSettingVm::ConnectPlan
AnalisaMutasiRekeningSettingVm::connectPlan(AmrPaket paket) const
{
    // Without the list, a missing id says nothing about whether consent is needed, so atOnce must
    // not be the answer.
    if (!m_approvalsListed)
        return ConnectPlan::textsMissing;
    bool listed = false;
    for (const QString &type :
         {AmrPakets::partnerTermsCode(paket), AmrPakets::pricingCode(paket)}) {
        const Approval a = m_approvals.value(type);
        // No id means the backend did not list this document, so it asks for no consent.
        if (!a.id)
            continue;
        listed = true;
        // One listed document without its text is enough to rule out the letter, even if the other
        // is complete.
        if (!a.text || a.text->isEmpty())
            return ConnectPlan::textsMissing;
    }
    return listed ? ConnectPlan::consentLetter : ConnectPlan::atOnce;
}

QCoro::Task<std::optional<AmrPaket>> AnalisaMutasiRekeningSettingVm::getCurrentPaket()
{
    // The coroutine can outlive the object. The guard becomes null when the object is deleted, so
    // it is checked after a wait before a member is used.
    QPointer<AnalisaMutasiRekeningSettingVm> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return std::nullopt;
    m_roleCode = store->getRoleCode();
    const std::optional<QString> stored = store->getAmrPackage();
    // The stored package goes in first and stands whenever the backend gives no usable answer. A
    // stored text that is no package's code reads as esensial here, while m_currentPaketCode keeps
    // the text itself.
    m_currentPaket = stored ? std::optional(AmrPakets::fromCode(*stored)) : std::nullopt;
    m_currentPaketCode = stored;
    // Adds to what is known: an empty store does not undo an earlier answer of this session.
    m_paketKnown = m_paketKnown || stored.has_value();
    const std::optional<QString> bizId = store->getBizId();
    if (!bizId) {
        qCWarning(lcAmrSetting) << "Warning: BizId is null, cannot fetch feature flags";
        // There is no business to ask about, so the store's value is taken as the answer and pages
        // need not wait for another.
        m_paketKnown = true;
        Q_EMIT changed();
        co_return m_currentPaket;
    }
    FeatureFlagRepository repository;
    // Taken before the request and compared after it: if the count was 3 when asking and is 4 on
    // return, the answer belongs to a session that is over.
    const quint64 session = SessionScope::ended();
    const ApiResult<GetDetailFeatureFlagResponse> result =
        co_await repository.getDetailFeatureFlag(*bizId);
    // An answer for a session that ended is not the next account's package.
    if (!self || session != SessionScope::ended())
        co_return std::nullopt;
    const std::optional<GetDetailFeatureFlagResponse> &reply = result.value;
    if (!reply || !reply->data) {
        // A business without a flag record is an answer, not a failure: the package counts as
        // known. In both branches the package read from the store stays.
        if (FeatureFlagRepository::hasNoFlags(result)) {
            m_paketFailure = std::nullopt;
            m_paketKnown = true;
        } else {
            // m_paketKnown is left as it was, so a failed read with nothing stored does not pass
            // for "no package".
            m_paketFailure = LoadFailure::of(result);
            m_paketFailure->log(lcAmrSetting(), "the bank's package");
        }
        Q_EMIT changed();
        co_return m_currentPaket;
    }
    m_paketFailure = std::nullopt;
    m_paketKnown = true;
    const std::optional<bool> komprehensif = flagOf(reply->data->featureJson, kKomprehensifFlag);
    const std::optional<bool> esensial = flagOf(reply->data->featureJson, kEsensialFlag);
    if (!komprehensif || !esensial) {
        qCWarning(lcAmrSetting) << "Error in getCurrentPaket: a package flag is not a boolean";
        Q_EMIT changed();
        co_return m_currentPaket;
    }
    // A business on the Esensial flag is served as Komprehensif; only an administrator's
    // connect rewrites the flags.
    if (*esensial || *komprehensif)
        m_currentPaket = AmrPaket::komprehensif;
    else
        m_currentPaket = std::nullopt;
    // Follows the package just decided: a store that held "esensial" changes to "komprehensif"
    // when either flag is set.
    m_currentPaketCode =
        m_currentPaket ? std::optional(AmrPakets::code(*m_currentPaket)) : std::nullopt;
    // The store is brought in line with the flags, so the next read starts from this package even
    // if the backend cannot be reached.
    if (m_currentPaket)
        co_await store->saveAmrPackage(AmrPakets::code(*m_currentPaket));
    else
        co_await store->clearAmrPackage();
    if (!self)
        co_return std::nullopt;
    Q_EMIT changed();
    co_return m_currentPaket;
}

// Reads the flag record, changes the two package flags in it and sends the whole record back. The
// store and the members follow after the backend has accepted, so a refused write leaves the old
// package standing.
QCoro::Task<bool>
AnalisaMutasiRekeningSettingVm::saveCurrentActivePaket(std::optional<AmrPaket> paket)
{
    QPointer<AnalisaMutasiRekeningSettingVm> self(this);
    // Cleared before the first wait, so a return before the write cannot show the reason of an
    // earlier one.
    m_saveFailure = ApiFailure();
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return false;
    const std::optional<QString> bizId = store->getBizId();
    if (!bizId) {
        qCWarning(lcAmrSetting) << "Warning: BizId is null, cannot save active paket";
        co_return false;
    }
    FeatureFlagRepository repository;
    const quint64 session = SessionScope::ended();
    const ApiResult<GetDetailFeatureFlagResponse> detailResult =
        co_await repository.getDetailFeatureFlag(*bizId);
    if (!self || session != SessionScope::ended())
        co_return false;
    // Only a business without flags gets a new record: after a failed read a
    // record may well exist, and a second one would split the bank's flags.
    if (!detailResult.value && !FeatureFlagRepository::hasNoFlags(detailResult)) {
        qCWarning(lcAmrSetting).noquote()
            << "Error in saveCurrentActivePaket: the flags did not load:"
            << detailResult.failure.describe();
        Q_EMIT changed();
        co_return false;
    }
    const std::optional<GetDetailFeatureFlagResponse> &detail = detailResult.value;
    // The record holds the business's other flags too: they go back as they were.
    QJsonObject flags = detail && detail->data ? detail->data->featureJson : QJsonObject();
    // Comparing an empty optional with a package gives false, so stopping writes false to both
    // flags. For esensial the pair is false and true; the two are never true together.
    flags.insert(QLatin1String(kKomprehensifFlag), paket == AmrPaket::komprehensif);
    flags.insert(QLatin1String(kEsensialFlag), paket == AmrPaket::esensial);
    bool accepted = false;
    ApiFailure failure;
    // No reply at this point means a business without flags, since other failed reads have
    // returned above. A reply with a record is updated under that record's id.
    if (!detail) {
        const ApiResult<CreateFeatureFlagResponse> created =
            co_await repository.createFeatureFlag(*bizId, flags);
        // A reply that carries no record does not count as accepted.
        accepted = created.value && created.value->data;
        failure = created.failure;
    } else if (detail->data) {
        const ApiResult<UpdateFeatureFlagResponse> updated =
            co_await repository.updateFeatureFlag(detail->data->featureFlagId, flags);
        accepted = updated.value && updated.value->data;
        failure = updated.failure;
    }
    // If the session ended meanwhile, the caller still learns whether the backend took the write,
    // but the store and members now belong to another session and are left alone.
    if (!self || session != SessionScope::ended())
        co_return accepted;
    if (!accepted) {
        m_saveFailure = failure;
        qCWarning(lcAmrSetting)
            << "Error in saveCurrentActivePaket: the backend did not take the flags";
        Q_EMIT changed();
        co_return false;
    }
    // The store is written before the members. That is another wait, so the object is checked once
    // more before they change.
    if (paket)
        co_await store->saveAmrPackage(AmrPakets::code(*paket));
    else
        co_await store->clearAmrPackage();
    if (!self)
        co_return false;
    m_currentPaket = paket;
    m_currentPaketCode = paket ? std::optional(AmrPakets::code(*paket)) : std::nullopt;
    m_paketKnown = true;
    Q_EMIT changed();
    co_return true;
}

// Works in two passes over the list: first the ids of the known documents, then their texts.
// connectPlan can then tell a document that is not listed from one whose text is missing.
QCoro::Task<> AnalisaMutasiRekeningSettingVm::getAppApproval()
{
    QPointer<AnalisaMutasiRekeningSettingVm> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    m_jwtToken = store->getAccessToken();
    const std::optional<QString> appId = store->getAppIdByCode(QLatin1String(kAppCode));
    if (!m_jwtToken || !appId) {
        qCWarning(lcAmrSetting).nospace()
            << "Warning: Missing required data for app approval (jwtToken: "
            << m_jwtToken.has_value() << ", amrAppId: " << appId.has_value() << ")";
        // With no list to go by, connectPlan answers textsMissing rather than atOnce.
        m_approvalsListed = false;
        co_return;
    }
    EdaRepository repository;
    const QString types = approvalTypes().join(QLatin1Char(','));
    // A copy, because startAfresh can reset the member while the request is under way.
    const QString token = *m_jwtToken;
    const quint64 session = SessionScope::ended();
    const ApiResult<AppsAppApprovalListResponse> result =
        co_await repository.appsAppApprovalList(types, *appId, token);
    const std::optional<AppsAppApprovalListResponse> &reply = result.value;
    if (!self || session != SessionScope::ended())
        co_return;
    // The reply, its data and the list inside can each be missing; an empty list that is present
    // is a valid answer and goes on below.
    if (!reply || !reply->data || !reply->data->appApproval) {
        qCWarning(lcAmrSetting) << "Error in getAppApproval: no approval list";
        m_approvalsListed = false;
        m_approvalFailure = LoadFailure::of(result);
        Q_EMIT changed();
        co_return;
    }
    m_approvalFailure.reset();
    const QStringList known = approvalTypes();
    const QList<AppApprovalListData> listed = *reply->data->appApproval;
    // Every listed document is known before any text is fetched, so a failed fetch
    // cannot make a listed document look unlisted.
    for (const AppApprovalListData &a : listed) {
        // Sets the id alone, so a text fetched earlier stays until a new one replaces it.
        if (a.type && known.contains(*a.type))
            m_approvals[*a.type].id = a.appApprovalId;
    }
    m_approvalsListed = true;
    // Both packages may list the same document: each address is fetched once.
    QHash<QString, QString> fetched;
    for (const AppApprovalListData &a : listed) {
        // A listed document without an address keeps its id but gets no text here, so connectPlan
        // can report it as missing.
        if (!a.type || !known.contains(*a.type) || !a.contentPath || a.contentPath->isEmpty())
            continue;
        const QString path = *a.contentPath;
        // Two types with the same address cost one fetch: the second takes its text from the hash.
        if (!fetched.contains(path)) {
            const std::optional<QString> text = co_await ApprovalTextFetcher::fetch(path);
            if (!self || session != SessionScope::ended())
                co_return;
            if (!text) {
                qCWarning(lcAmrSetting)
                    << "Error in getAppApproval: the text of" << *a.type << "could not be fetched";
                // The first failure ends the fetching. Texts already set stay, and listeners are
                // still notified below.
                break;
            }
            fetched.insert(path, *text);
        }
        m_approvals[*a.type].text = fetched.value(path);
    }
    Q_EMIT changed();
}

QCoro::Task<> AnalisaMutasiRekeningSettingVm::getAmrLastConnectedLog()
{
    QPointer<AnalisaMutasiRekeningSettingVm> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    const std::optional<QString> bizId = store->getBizId();
    const std::optional<QString> token = store->getAccessToken();
    const std::optional<QString> appId = store->getAppIdByCode(QLatin1String(kAppCode));
    if (!bizId || !token || !appId) {
        qCWarning(lcAmrSetting) << "Warning: Missing required data for fetching AMR log";
        co_return;
    }
    EdaRepository repository;
    const quint64 session = SessionScope::ended();
    const ApiResult<AppsEnableDisableDetailResponse> result =
        co_await repository.getAppsEnableDisableDetail(*appId, *bizId, *token);
    const std::optional<AppsEnableDisableDetailResponse> &reply = result.value;
    if (!self || session != SessionScope::ended())
        co_return;
    if (!reply || !reply->data) {
        // The last connection is not "never connected": the page says it did not load.
        m_logFailure = LoadFailure::of(result);
        Q_EMIT changed();
        co_return;
    }
    m_logFailure.reset();
    const AppEnableDisableDetail &app = reply->data->app;
    m_lastConnectedName = app.lastConnectedByName.value_or(QString());
    // Emptied first, so a reply without a valid time does not leave the previous date standing.
    m_lastConnectedDate.clear();
    if (app.lastConnectedAt && app.lastConnectedAt->isValid()) {
        // The day as the backend wrote it, in its own offset: no shift to this machine's zone.
        const QDate day = app.lastConnectedAt->date();
        // The day is padded to two digits: the 5th of a month in 2024 gives "05", the short month
        // name and "2024".
        m_lastConnectedDate = QStringLiteral("%1 %2 %3")
                                  .arg(day.day(), 2, 10, QLatin1Char('0'))
                                  .arg(IndonesianDates::shortMonthName(day.month()))
                                  .arg(day.year());
    }
    Q_EMIT changed();
}

QCoro::Task<> AnalisaMutasiRekeningSettingVm::postApprovalUser(AmrPaket paket)
{
    QPointer<AnalisaMutasiRekeningSettingVm> self(this);
    // Both ids are looked up before anything is sent, so a missing one means neither acceptance is
    // recorded. They are copies and stay good if the approvals are cleared during a wait.
    const std::optional<QString> pricingId = m_approvals.value(AmrPakets::pricingCode(paket)).id;
    const std::optional<QString> termsId = m_approvals.value(AmrPakets::partnerTermsCode(paket)).id;
    if (!pricingId || !termsId) {
        qCWarning(lcAmrSetting) << "Warning: Missing approval IDs for paket:"
                                << AmrPakets::code(paket);
        co_return;
    }
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    m_userId = store->getUserId();
    m_jwtToken = store->getAccessToken();
    if (!m_userId || !m_jwtToken) {
        qCWarning(lcAmrSetting).nospace()
            << "Warning: Missing user data (userId: " << m_userId.has_value()
            << ", jwtToken: " << m_jwtToken.has_value() << ")";
        co_return;
    }
    // Local copies again: the two requests below span waits in which startAfresh may empty the
    // members.
    const QString token = *m_jwtToken;
    const QString userId = *m_userId;
    EdaRepository repository;
    co_await repository.appsAppApprovalUsersAdd(*pricingId, token, userId);
    if (!self)
        co_return;
    co_await repository.appsAppApprovalUsersAdd(*termsId, token, userId);
}

QString AnalisaMutasiRekeningSettingVm::fallbackDocumentName(const QString &contentType,
                                                             const QDateTime &localTime)
{
    // Lowered first, so "Application/PDF" counts as a PDF too; an empty content type gives zip.
    const QString extension = contentType.toLower().contains(QLatin1String("pdf"))
                                  ? QStringLiteral("pdf")
                                  : QStringLiteral("zip");
    return QStringLiteral("APPROVAL_") + localTime.toString(QStringLiteral("yyyyMMdd_HHmmss")) +
           QLatin1Char('.') + extension;
}

// The type codes are taken by value because the coroutine still needs them after its first wait,
// when a caller's temporary would be gone.
QCoro::Task<bool> AnalisaMutasiRekeningSettingVm::downloadPdfAppApproval(QStringList typeCodes,
                                                                         QWidget *dialogParent)
{
    QPointer<AnalisaMutasiRekeningSettingVm> self(this);
    // The page that asked can be closed during the download, so its widget is guarded separately
    // from this object.
    QPointer<QWidget> parent(dialogParent);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return false;
    const std::optional<QString> bizId = store->getBizId();
    const std::optional<QString> token = store->getAccessToken();
    const std::optional<QString> appId = store->getAppIdByCode(QLatin1String(kAppCode));
    if (!bizId || !token || !appId) {
        qCWarning(lcAmrSetting) << "Warning: Missing required data for download";
        co_return false;
    }
    EdaRepository repository;
    const ByteDownloadReply reply =
        co_await repository.appsAppApprovalDownloadPdf(*appId, *bizId, *token, typeCodes);
    if (!self)
        co_return false;
    const std::optional<ByteDownload> &file = reply.download;
    if (!reply.reply.ok || !file) {
        // Told here with its reason (a refusal's own words, an outage, a file
        // too large), so the caller's toast is for a failed write alone.
        const QString what = QStringLiteral("the consent documents");
        co_await FileDownloader::reportFetchFailure(parent, reply.reply, what);
        co_return true;
    }
    QString name = GeneralUtils::extractFilenameFromHeaders(file->headers);
    // The server's file name is preferred; the made-up one, with the local time in it, is for a
    // reply that names none.
    if (name.isEmpty())
        name = fallbackDocumentName(contentTypeOf(file->headers), AppClock::now().toLocalTime());
    // Done after the choice, so it covers both names, and before the dialog's title is made from
    // the result.
    name = GeneralUtils::sanitizeFilename(name);
    FileDownloader::Dialog dialog;
    dialog.title = FileDialogSetup::saveTitleFor(name);
    dialog.extensions = QStringList{QStringLiteral("zip"), QStringLiteral("pdf")};
    // Read as late as possible: null if the page was closed during the fetch, and the downloader
    // is then called without an owner.
    QWidget *owner = parent.data();
    const FileDownloader::Result saved =
        co_await FileDownloader::downloadFileFromBytes(owner, file->data, name, dialog);
    // The downloader logged the failed write.
    co_return saved.outcome != FileDownloader::Outcome::failed;
}
