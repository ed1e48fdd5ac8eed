/*
 * Holds the state behind the linked services list and detail pages, loads it through EdaRepository
 * and connects or disconnects a service. A load reads the session values from local storage,
 * awaits the server, drops the answer if it is no longer wanted, then stores it and emits
 * changed(). For a detail page initFreshDetailScreen() comes first, then getAppDetail(), and only
 * then the section loads, which need the selected app it sets. The sections share one ticket per
 * page round, while the list has tickets of its own. The end of the session wipes everything
 * through startAfresh().
 */
#include "service_linked_management_vm.h"

#include "app/components/shared/datepicker/indonesian_dates.h"
#include "app/components/shared/file_downloader/file_downloader.h"
#include "app/components/shared/file_picker/file_dialog_setup.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "data/api/client/approval_text_fetcher.h"
#include "data/api/repository/eda_repository.h"
#include "system/services/app_local_storage.h"
#include "system/state/session_scope.h"
#include "utils/app_clock.h"
#include "utils/general_utils.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

Q_LOGGING_CATEGORY(lcServiceLinked, "talvyn.service.linked")

namespace {

const QString kEnabled = QStringLiteral("ENABLED");

QString orEmpty(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

// A failure that names no reason is an answer that did not read: a success
// without the part asked for.
ApiFailure failureOf(ApiFailure why)
{
    if (!why.failed())
        why.kind = ApiFailure::Kind::unreadable;
    return why;
}

} // namespace

ServiceLinkedManagementVM::ServiceLinkedManagementVM(QObject *parent)
    : QObject(parent)
    , m_emailController(new TextEditingController(QString(), this))
    , m_passwordController(new TextEditingController(QString(), this))
{
    // The view model outlives a sign-in, so it must drop one user's data itself before the next
    // user arrives.
    SessionScope::onEnd(this, [this] { startAfresh(); });
}

ServiceLinkedManagementVM::~ServiceLinkedManagementVM() = default;

ServiceLinkedManagementVM &ServiceLinkedManagementVM::appWide()
{
    // Created on the first call and never deleted, so pages may keep a plain pointer to it.
    static auto *vm = new ServiceLinkedManagementVM;
    return *vm;
}

// Turns a server entry into a card, or gives nothing when the id is missing or empty or the name
// is missing. Other absent texts become empty strings: an entry with an id and a name but no
// picture still gives a card, with an empty imagePath.
std::optional<AppCardData> ServiceLinkedManagementVM::cardOf(const AppDetail &app)
{
    // A card needs the app's id (to open and connect it) and its name.
    if (!app.appId || app.appId->isEmpty() || !app.appName)
        return std::nullopt;
    AppCardData card;
    card.appId = *app.appId;
    card.appName = *app.appName;
    card.description = orEmpty(app.appDescription);
    card.generalSummary = orEmpty(app.appGeneralSummary);
    card.signupUrl = orEmpty(app.appSignupUrl);
    card.imagePath = orEmpty(app.appImagePath);
    card.needsLogin = app.appSigninApiUrl && !app.appSigninApiUrl->isEmpty();
    // The match is exact and case-sensitive; any other status counts as not connected.
    card.isEnabled = app.appStatus == kEnabled;
    return card;
}

QString ServiceLinkedManagementVM::formatDay(const QDate &date)
{
    // The day is padded to two digits with a zero, so the 5th of a month in 2024 starts with "05"
    // and ends with "2024".
    return QStringLiteral("%1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(IndonesianDates::shortMonthName(date.month()))
        .arg(date.year());
}

QString ServiceLinkedManagementVM::defaultApprovalFileName(const QDateTime &localNow,
                                                           const QString &extension)
{
    // For 5 March 2024, 14:07:09 and "pdf" this gives "APPROVAL_20240305_140709.pdf". The time is
    // written as passed in, so the caller converts it to local time first.
    return QStringLiteral("APPROVAL_") + localNow.toString(QStringLiteral("yyyyMMdd_HHmmss")) +
           QLatin1Char('.') + extension;
}

// The role is read from storage by getAppDetail(), so this is false before the first detail load
// and again after the session ends.
bool ServiceLinkedManagementVM::isAdmin() const
{
    return m_roleCode == QLatin1String("BPR_ADMIN") || m_roleCode == QLatin1String("BPR_SUB_ADMIN");
}

QCoro::Task<> ServiceLinkedManagementVM::getAppList()
{
    // Taken before the first wait, so the order of the calls decides which load counts, not the
    // order of the answers. With two quick refreshes the first one's answer is dropped even if it
    // arrives last.
    const LatestRequest::Ticket ticket = m_listLoads.begin();
    QPointer<ServiceLinkedManagementVM> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    m_bizId = store->getBizId();
    m_token = store->getAccessToken();
    const QString bizId = orEmpty(m_bizId);
    const QString token = orEmpty(m_token);
    EdaRepository repository;
    m_listLoading = true;
    Q_EMIT changed();
    const ApiResult<AppsEnableDisableListResponse> result =
        co_await repository.getAppsEnableDisableList(bizId, token);
    // An overtaken load leaves m_listLoading alone, because the flag now belongs to the newer
    // load, which clears it.
    if (!self || !m_listLoads.isLatest(ticket))
        co_return;
    m_listLoading = false;
    const std::optional<AppsEnableDisableListResponse> &reply = result.value;
    if (!reply || !reply->data) {
        // m_appList keeps the cards of the last good load; it is the failure set here that makes
        // the list page hide them.
        m_listFailure = LoadFailure::of(result);
        m_listFailure->log(lcServiceLinked(), "the linked services list");
        Q_EMIT changed();
        co_return;
    }
    m_listFailure = std::nullopt;
    QList<AppCardData> cards;
    for (const AppDetail &app : reply->data->app) {
        if (std::optional<AppCardData> card = cardOf(app))
            cards.append(*card);
    }
    // The list is replaced as a whole, so services gone from the answer disappear, and an answer
    // without usable entries gives an empty list rather than a failure.
    m_appList = cards;
    Q_EMIT changed();
}

void ServiceLinkedManagementVM::startAfresh()
{
    // A list request still under way would otherwise store the former user's services after the
    // wipe below.
    m_listLoads.dropAll();
    m_bizId.reset();
    m_userId.reset();
    m_userName.reset();
    m_token.reset();
    m_roleCode.reset();
    m_switchFailure = ApiFailure();
    m_appList.clear();
    m_listFailure.reset();
    m_listLoading = false;
    m_selectedApp.reset();
    m_lastConnectedByName.reset();
    m_lastConnectedDate.reset();
    // Its new ticket makes the detail loads in flight stale; the next page takes its own.
    initFreshDetailScreen();
    // With no ticket left, beginDetailLoad() yields nothing and the next getAppDetail() starts a
    // round of its own.
    m_detailTicket.reset();
    clearForm();
}

// Starts a new detail round: the new ticket outdates every detail request still under way, and the
// sections and their failures are emptied. The section loads never clear their own failure on
// success, so a retry has to pass through here. The selected app and its last connection stay
// until getAppDetail() replaces or clears them.
void ServiceLinkedManagementVM::initFreshDetailScreen()
{
    m_detailTicket = m_detailLoads.begin();
    m_landscapeLogo = std::nullopt;
    m_previewImages.clear();
    m_benefits.clear();
    m_pricingSchemes.clear();
    m_pricingPolicyApprovalId = std::nullopt;
    m_pricingPolicyText = std::nullopt;
    m_representationApprovalId = std::nullopt;
    m_representationText = std::nullopt;
    m_unreadableApproval = false;
    m_detailFailure = std::nullopt;
    m_previewFailure = std::nullopt;
    m_benefitsFailure = std::nullopt;
    m_pricingFailure = std::nullopt;
    m_approvalFailure = std::nullopt;
    Q_EMIT changed();
}

// A section's answer may be stored only if no newer round has begun and the selected app is still
// the one it was asked for. Both are checked because the selected app can be cleared or replaced
// within a round.
bool ServiceLinkedManagementVM::stillLoading(LatestRequest::Ticket ticket,
                                             const QString &appId) const
{
    return m_detailLoads.isLatest(ticket) && m_selectedApp && m_selectedApp->appId == appId;
}

QCoro::Task<> ServiceLinkedManagementVM::getAppDetail(QString appId)
{
    // Normally initFreshDetailScreen() has set the ticket and it is reused, so the detail and its
    // sections form one round. A new one is begun only when there is none.
    if (!m_detailTicket)
        m_detailTicket = m_detailLoads.begin();
    const LatestRequest::Ticket ticket = *m_detailTicket;
    QPointer<ServiceLinkedManagementVM> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    m_bizId = store->getBizId();
    m_token = store->getAccessToken();
    m_roleCode = store->getRoleCode();
    const QString bizId = orEmpty(m_bizId);
    const QString token = orEmpty(m_token);
    EdaRepository repository;
    const ApiResult<AppsEnableDisableDetailResponse> result =
        co_await repository.getAppsEnableDisableDetail(appId, bizId, token);
    // Only the ticket is checked, not stillLoading(): m_selectedApp is what this load is about to
    // set and may still name the previous app.
    if (!self || !m_detailLoads.isLatest(ticket))
        co_return;
    const std::optional<AppsEnableDisableDetailResponse> &reply = result.value;
    std::optional<AppCardData> card;
    if (reply && reply->data)
        card = cardOf(reply->data->app);
    // Catches three cases at once: no readable answer, an entry cardOf() rejects, and an answer
    // for a different app id.
    if (!card || card->appId != appId) {
        // Neither another app's detail nor this app's older state may stay on
        // screen as current: connect would act on it.
        m_selectedApp = std::nullopt;
        m_lastConnectedByName = std::nullopt;
        m_lastConnectedDate = std::nullopt;
        m_detailFailure = LoadFailure::of(result);
        m_detailFailure->log(lcServiceLinked(), "the linked service detail");
        Q_EMIT changed();
        co_return;
    }
    // A card exists only if the reply and its data do, so both can be read here without another
    // check.
    const AppEnableDisableDetail &detail = reply->data->app;
    m_detailFailure = std::nullopt;
    m_selectedApp = card;
    // An empty name or date means the detail loaded but records none; no value at all means no
    // detail is loaded.
    m_lastConnectedByName = detail.lastConnectedByName.value_or(QString());
    // The day as the server wrote it: 23:30 UTC stays that day in any zone.
    m_lastConnectedDate =
        detail.lastConnectedAt ? formatDay(detail.lastConnectedAt->date()) : QString();
    Q_EMIT changed();
}

// Shared start of the section loads. It gives nothing when no detail is selected, and the section
// then returns without recording a failure.
QCoro::Task<std::optional<ServiceLinkedManagementVM::DetailLoad>>
ServiceLinkedManagementVM::beginDetailLoad()
{
    if (!m_selectedApp || !m_detailTicket)
        co_return std::nullopt;
    // Ticket and app id are fixed before the wait for storage. If the user moves to another
    // service meanwhile, the load turns stale instead of passing for the new page's load.
    DetailLoad load{*m_detailTicket, m_selectedApp->appId, QString()};
    QPointer<ServiceLinkedManagementVM> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return std::nullopt;
    m_token = store->getAccessToken();
    load.token = orEmpty(m_token);
    co_return load;
}

QCoro::Task<> ServiceLinkedManagementVM::getLandscapeLogo()
{
    QPointer<ServiceLinkedManagementVM> self(this);
    const std::optional<DetailLoad> load = co_await beginDetailLoad();
    if (!load)
        co_return;
    // These names refer into load, which lives in the coroutine's frame and so stays valid across
    // the waits below.
    const auto &[ticket, appId, token] = *load;
    const QString type = EdaRepository::kLogoLandscape;
    EdaRepository repository;
    const ApiResult<AppsAppImageAssetsListResponse> result =
        co_await repository.appsImageAssetsList(appId, token, type);
    // The logo only decorates the name in the frame's title: without it the
    // page says everything it must.
    const std::optional<AppsAppImageAssetsListResponse> &reply = result.value;
    if (!self || !stillLoading(ticket, appId) || !reply || !reply->data)
        co_return;
    const QList<AppImageAsset> &assets = reply->data->appImageAssets;
    // Only the first asset is considered; if it has no path, m_landscapeLogo stays unset.
    if (!assets.isEmpty() && assets.first().imagePath)
        m_landscapeLogo = assets.first().imagePath;
    Q_EMIT changed();
}

QCoro::Task<> ServiceLinkedManagementVM::getAppPreviewImages()
{
    QPointer<ServiceLinkedManagementVM> self(this);
    const std::optional<DetailLoad> load = co_await beginDetailLoad();
    if (!load)
        co_return;
    const auto &[ticket, appId, token] = *load;
    const QString type = EdaRepository::kPreview;
    EdaRepository repository;
    const ApiResult<AppsAppImageAssetsListResponse> result =
        co_await repository.appsImageAssetsList(appId, token, type);
    if (!self || !stillLoading(ticket, appId))
        co_return;
    const std::optional<AppsAppImageAssetsListResponse> &reply = result.value;
    if (!reply || !reply->data) {
        m_previewFailure = LoadFailure::of(result);
        m_previewFailure->log(lcServiceLinked(), "the service's previews");
        Q_EMIT changed();
        co_return;
    }
    QStringList images;
    for (const AppImageAsset &asset : reply->data->appImageAssets) {
        if (asset.imagePath && !asset.imagePath->isEmpty())
            images.append(*asset.imagePath);
    }
    // Assets without a path were skipped, so a good answer can still leave no pictures. That is an
    // empty section, not a failure.
    m_previewImages = images;
    Q_EMIT changed();
}

QCoro::Task<> ServiceLinkedManagementVM::getAppBenefitsList()
{
    QPointer<ServiceLinkedManagementVM> self(this);
    const std::optional<DetailLoad> load = co_await beginDetailLoad();
    if (!load)
        co_return;
    const auto &[ticket, appId, token] = *load;
    EdaRepository repository;
    const ApiResult<AppsAppBenefitsListResponse> result =
        co_await repository.appsAppBenefitsList(appId, token);
    if (!self || !stillLoading(ticket, appId))
        co_return;
    const std::optional<AppsAppBenefitsListResponse> &reply = result.value;
    if (!reply || !reply->data) {
        m_benefitsFailure = LoadFailure::of(result);
        m_benefitsFailure->log(lcServiceLinked(), "the service's benefits");
        Q_EMIT changed();
        co_return;
    }
    QList<AppBenefitsData> benefits;
    for (const AppBenefit &benefit : reply->data->appBenefits) {
        // A benefit needs its picture, title and description to be present; one that lacks any of
        // them is left out and the others are kept.
        if (benefit.imagePath && benefit.title && benefit.description)
            benefits.append({*benefit.imagePath, *benefit.title, *benefit.description});
    }
    m_benefits = benefits;
    Q_EMIT changed();
}

QCoro::Task<> ServiceLinkedManagementVM::getAppPriceSchemesList()
{
    QPointer<ServiceLinkedManagementVM> self(this);
    const std::optional<DetailLoad> load = co_await beginDetailLoad();
    if (!load)
        co_return;
    const auto &[ticket, appId, token] = *load;
    EdaRepository repository;
    const ApiResult<AppsAppPricingSchemesListResponse> result =
        co_await repository.appsAppPricingSchemesList(appId, token);
    if (!self || !stillLoading(ticket, appId))
        co_return;
    const std::optional<AppsAppPricingSchemesListResponse> &reply = result.value;
    if (!reply || !reply->data) {
        m_pricingFailure = LoadFailure::of(result);
        m_pricingFailure->log(lcServiceLinked(), "the service's pricing schemes");
        Q_EMIT changed();
        co_return;
    }
    QList<AppPricingSchemesData> schemes;
    for (const AppPricingScheme &scheme : reply->data->appPricingSchemes) {
        // Both texts must be present, otherwise the scheme is left out without failing the
        // section.
        if (scheme.title && scheme.description)
            schemes.append({*scheme.title, *scheme.description});
    }
    m_pricingSchemes = schemes;
    Q_EMIT changed();
}

QCoro::Task<> ServiceLinkedManagementVM::getAppApproval()
{
    QPointer<ServiceLinkedManagementVM> self(this);
    const std::optional<DetailLoad> load = co_await beginDetailLoad();
    if (!load)
        co_return;
    const auto &[ticket, appId, token] = *load;
    // One request asks for both document types, joined by a comma; the loop below tells them apart
    // by type.
    const QString types =
        EdaRepository::kPricingPolicy + QLatin1Char(',') + EdaRepository::kRepresentation;
    EdaRepository repository;
    const ApiResult<AppsAppApprovalListResponse> result =
        co_await repository.appsAppApprovalList(types, appId, token);
    if (!self || !stillLoading(ticket, appId))
        co_return;
    const std::optional<AppsAppApprovalListResponse> &reply = result.value;
    if (!reply || !reply->data) {
        // Without the list the documents to agree to are unknown: connecting
        // would skip a consent the service may ask for.
        m_approvalFailure = LoadFailure::of(result);
        m_approvalFailure->log(lcServiceLinked(), "the service's approval documents");
        m_unreadableApproval = true;
        Q_EMIT changed();
        co_return;
    }
    // An answer without a document list is read as a service that asks for no consent, unlike a
    // failed answer, which blocks connecting.
    const QList<AppApprovalListData> documents =
        reply->data->appApproval.value_or(QList<AppApprovalListData>());
    for (const AppApprovalListData &document : documents) {
        const bool pricing = document.type == EdaRepository::kPricingPolicy;
        const bool representation = document.type == EdaRepository::kRepresentation;
        if (!pricing && !representation)
            continue;
        std::optional<QString> &id =
            pricing ? m_pricingPolicyApprovalId : m_representationApprovalId;
        // The id is stored before the text is fetched, so a document whose text cannot be had
        // still counts as listed in the check after the loop.
        id = document.appApprovalId;
        std::optional<QString> text;
        if (document.contentPath && !document.contentPath->isEmpty()) {
            const QString path = *document.contentPath;
            text = co_await ApprovalTextFetcher::fetch(path);
            // Checked after each fetch, because the page can move on between two documents and the
            // next write would then land in another service's state.
            if (!self || !stillLoading(ticket, appId))
                co_return;
        }
        if (text)
            (pricing ? m_pricingPolicyText : m_representationText) = text;
    }
    // A listed document whose text is not here stops the connect flow.
    m_unreadableApproval = (m_pricingPolicyApprovalId && !m_pricingPolicyText) ||
                           (m_representationApprovalId && !m_representationText);
    Q_EMIT changed();
}

// Updates the two places that hold the service, the detail page's card and the list's, so the list
// is right without a reload. It emits nothing itself; the callers do that once their other fields
// are set. An id found in neither place changes nothing.
void ServiceLinkedManagementVM::setCardEnabled(const QString &appId, bool enabled)
{
    if (m_selectedApp && m_selectedApp->appId == appId)
        m_selectedApp->isEnabled = enabled;
    for (AppCardData &card : m_appList) {
        if (card.appId == appId)
            card.isEnabled = enabled;
    }
}

// Connects or disconnects a service that needs no partner sign-in and returns whether the server
// accepted. On false, m_switchFailure holds the reason, unless the view model or the session ended
// during the wait.
QCoro::Task<bool> ServiceLinkedManagementVM::enableDisableApp(QString appId, bool enable)
{
    m_switchFailure = ApiFailure();
    QPointer<ServiceLinkedManagementVM> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return false;
    m_bizId = store->getBizId();
    m_userId = store->getUserId();
    m_userName = store->getUserName();
    m_token = store->getAccessToken();
    const QString bizId = orEmpty(m_bizId);
    const QString userId = orEmpty(m_userId);
    const QString token = orEmpty(m_token);
    const QString status = enable ? kEnabled : QStringLiteral("DISABLED");
    EdaRepository repository;
    // Remembered before the request and compared after each later wait. A different value means
    // the session ended meanwhile, and the answer must not be written into the next user's state.
    const quint64 session = SessionScope::ended();
    const ApiResult<AppsEnableDisableAssignResponse> reply =
        co_await repository.appsEnableDisableAssign(appId, bizId, token, status, userId);
    if (!self || session != SessionScope::ended())
        co_return false;
    // A reply without its data part does not count as accepted; failureOf() then turns a missing
    // reason into an unreadable answer.
    const bool accepted = reply.value && reply.value->data;
    if (!accepted)
        m_switchFailure = failureOf(reply.failure);
    if (accepted) {
        if (enable) {
            // Consent is recorded only after the server has accepted the connection, so a refused
            // attempt leaves none behind.
            co_await postApprovalUser();
            if (!self || session != SessionScope::ended())
                co_return true;
        }
        setCardEnabled(appId, enable);
        updateLastConnectedInfo();
    }
    Q_EMIT changed();
    co_return accepted;
}

QCoro::Task<bool> ServiceLinkedManagementVM::enableDisableNeedAuthorizationApp(QString appId)
{
    m_errorMessage = std::nullopt;
    m_switchFailure = ApiFailure();
    // Emitted before any waiting, so the form drops the previous attempt's message while the new
    // one runs.
    Q_EMIT changed();
    QPointer<ServiceLinkedManagementVM> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return false;
    m_bizId = store->getBizId();
    m_userId = store->getUserId();
    m_userName = store->getUserName();
    m_token = store->getAccessToken();
    const QString bizId = orEmpty(m_bizId);
    const QString userId = orEmpty(m_userId);
    const QString token = orEmpty(m_token);
    // Read after the storage wait, so what is sent is what the fields hold just before the
    // request.
    const QString email = m_emailController->text();
    const QString password = m_passwordController->text();
    EdaRepository repository;
    const quint64 session = SessionScope::ended();
    const ApiResult<AppsAppAuthResponse> result =
        co_await repository.appsAppAuth(appId, bizId, email, token, password, userId);
    if (!self || session != SessionScope::ended())
        co_return false;
    // No envelope to read: the failure says why, and the form keeps what was typed.
    if (!result.value) {
        m_switchFailure = failureOf(result.failure);
        Q_EMIT changed();
        co_return false;
    }
    const AppsAppAuthResponse &reply = *result.value;
    // Once the partner has answered, the password is cleared either way, while the e-mail goes
    // only on acceptance. After a refusal only the password has to be typed again.
    m_passwordController->clear();
    const bool accepted = reply.isAccepted();
    if (accepted) {
        m_emailController->clear();
        co_await postApprovalUser();
        if (!self || session != SessionScope::ended())
            co_return true;
    } else {
        // The partner's own words, which may be none: the form then says
        // the partner refused without them.
        m_switchFailure = result.failure;
        m_errorMessage = reply.responseMessage;
    }
    setCardEnabled(appId, accepted);
    updateLastConnectedInfo();
    Q_EMIT changed();
    co_return accepted;
}

QCoro::Task<> ServiceLinkedManagementVM::postApprovalUser()
{
    if (!m_pricingPolicyApprovalId || !m_representationApprovalId)
        co_return;
    // Copied before the first wait, because initFreshDetailScreen() can clear the members while
    // this runs.
    const QString pricingId = *m_pricingPolicyApprovalId;
    const QString representationId = *m_representationApprovalId;
    QPointer<ServiceLinkedManagementVM> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    m_userId = store->getUserId();
    m_token = store->getAccessToken();
    const QString userId = orEmpty(m_userId);
    const QString token = orEmpty(m_token);
    EdaRepository repository;
    // Sent one after the other. Nothing after the storage wait's check uses a member again, so no
    // further check of self is needed.
    co_await repository.appsAppApprovalUsersAdd(pricingId, token, userId);
    co_await repository.appsAppApprovalUsersAdd(representationId, token, userId);
}

void ServiceLinkedManagementVM::updateLastConnectedInfo()
{
    m_lastConnectedByName = m_userName.value_or(QString());
    // Uses the local calendar day: at 18:00 UTC on 4 March, a machine at UTC+7 gets the 5th.
    m_lastConnectedDate = formatDay(AppClock::now().toLocalTime().date());
    Q_EMIT changed();
}

// Fetches the approval documents of the selected service and offers them for saving. The result is
// false only when writing the file failed; with no service selected, or after a failed fetch that
// was already reported here, it is true. So true does not mean a file was saved.
QCoro::Task<bool> ServiceLinkedManagementVM::downloadPdfAppApproval(QStringList types,
                                                                    QWidget *dialogParent)
{
    if (!m_selectedApp)
        co_return true;
    const QString appId = m_selectedApp->appId;
    QPointer<ServiceLinkedManagementVM> self(this);
    // The page that owns the dialogs can close during the waits, so it is held weakly and read
    // again just before each use.
    QPointer<QWidget> parent(dialogParent);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return true;
    m_bizId = store->getBizId();
    m_token = store->getAccessToken();
    const QString bizId = orEmpty(m_bizId);
    const QString token = orEmpty(m_token);
    EdaRepository repository;
    const ByteDownloadReply reply =
        co_await repository.appsAppApprovalDownloadPdf(appId, bizId, token, types);
    const std::optional<ByteDownload> &download = reply.download;
    if (!reply.reply.ok || !download) {
        const QString what = QStringLiteral("the approval documents");
        co_await FileDownloader::reportFetchFailure(parent, reply.reply, what);
        co_return true;
    }
    QString contentType;
    for (auto it = download->headers.constBegin(); it != download->headers.constEnd(); ++it) {
        // Header names are matched without regard to case, and the value is lowered for the search
        // below. A header without values gives an empty type.
        if (it.key().compare(QLatin1String("content-type"), Qt::CaseInsensitive) == 0)
            contentType = it.value().value(0).toLower();
    }
    // "application/pdf; charset=binary" gives "pdf"; any other type, or none, gives "zip". The
    // extension serves only the fallback name.
    const QString extension =
        contentType.contains(QLatin1String("pdf")) ? QStringLiteral("pdf") : QStringLiteral("zip");
    QString name = GeneralUtils::extractFilenameFromHeaders(download->headers);
    if (name.isEmpty())
        name = defaultApprovalFileName(AppClock::now().toLocalTime(), extension);
    // Applied to both the server's name and the fallback, so whatever reaches the save dialog has
    // passed through it.
    name = GeneralUtils::sanitizeFilename(name);
    FileDownloader::Dialog dialog;
    dialog.title = FileDialogSetup::saveTitleFor(name);
    dialog.extensions = QStringList{QStringLiteral("zip"), QStringLiteral("pdf")};
    QWidget *owner = parent.data();
    const FileDownloader::Result saved =
        co_await FileDownloader::downloadFileFromBytes(owner, download->data, name, dialog);
    // The downloader logged the failed write.
    co_return saved.outcome != FileDownloader::Outcome::failed;
}

// Empties both fields and the partner's message together, so text from one sign-in attempt does
// not show up in the next.
void ServiceLinkedManagementVM::clearForm()
{
    m_emailController->clear();
    m_passwordController->clear();
    m_errorMessage = std::nullopt;
    Q_EMIT changed();
}
