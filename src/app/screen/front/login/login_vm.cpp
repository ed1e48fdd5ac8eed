#include "login_vm.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/load_failure.h"
#include "app/screen/front/login/service_token_preloader.h"
#include "data/api/repository/auth_repository.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_analytics_service.h"
#include "system/services/app_local_logger.h"
#include "system/services/app_local_storage.h"
#include "system/services/device_info_service.h"
#include "system/services/session_store.h"
#include "utils/package_info.h"

#include <QPointer>

namespace {

const AppLocalLogger &logger()
{
    static const AppLocalLogger log("talvyn.signin");
    return log;
}

// The e-mail is stored as typed; an app entry without code or id names
// nothing to store, and the others still count.
QCoro::Task<> storeSignIn(LoginResponseData data, QString email)
{
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    SessionStore::Session session{data.accessToken, data.refreshToken, data.apps, data.user, email};
    const QString error =
        co_await SessionStore::write(store, session, SessionStore::UnreadableExpiry::Continue);
    if (!error.isEmpty())
        logger().w(QStringLiteral("the sign-in was stored, but ") + error);
    const QString incomplete =
        SessionStore::writeAppIds(store, data.apps, SessionStore::IncompleteApp::Skip);
    if (!incomplete.isEmpty())
        logger().w(QStringLiteral("some app ids of the sign-in were not stored: ") + incomplete);
}

// Not awaited: analytics never holds up or fails a sign-in.
void identifyUser(const User &user, const QString &email)
{
    AppAnalyticsService &analytics = AppAnalyticsService::instance();
    const OrderedJsonObject properties{
        {QStringLiteral("userId"), user.userId.value_or(QString())},
        {QStringLiteral("userName"), user.userName.value_or(QString())},
        {QStringLiteral("bizId"), user.bizId.value_or(QString())},
        {QStringLiteral("roleCode"), user.roleCode.value_or(QString())},
        {QStringLiteral("email"), email},
        {QStringLiteral("bizName"), user.bizName.value_or(QString())}};
    analytics.setUserId(user.userId.value_or(QString()));
    analytics.setUserProperties(properties);
    analytics.trackEvent(QStringLiteral("User Login Success"), properties);
}

QCoro::Task<QString> storedAppVersion()
{
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    // The splash stores it before any login page opens; the running client's
    // own version stands in should it be missing.
    co_return store->getAppVersion().value_or(PackageInfo::version());
}

} // namespace

LoginVM::LoginVM(QObject *parent)
    : QObject(parent)
    , m_email(new TextEditingController(QString(), this))
    , m_password(new TextEditingController(QString(), this))
{
    connect(m_email, &TextEditingController::changed, this, &LoginVM::onTextChanged);
    connect(m_password, &TextEditingController::changed, this, &LoginVM::onTextChanged);
}

LoginVM::~LoginVM()
{
    // The controllers go with this object; they must not call back into it.
    m_email->disconnect(this);
    m_password->disconnect(this);
}

bool LoginVM::hasBothFields() const
{
    return !m_email->text().isEmpty() && !m_password->text().isEmpty();
}

void LoginVM::onTextChanged()
{
    m_errorCode.clear();
    Q_EMIT changed();
}

void LoginVM::loadAppVersion()
{
    doLoadAppVersion();
}

QCoro::Task<> LoginVM::doLoadAppVersion()
{
    QPointer<LoginVM> self(this);
    const QString version = co_await storedAppVersion();
    if (!self)
        co_return;
    m_appVersion = version;
    Q_EMIT changed();
}

void LoginVM::submitLogin()
{
    if (m_loading)
        return;
    m_loading = true;
    Q_EMIT changed();
    doSubmitLogin(m_email->text(), m_password->text());
}

void LoginVM::finishWith(const QString &errorCode)
{
    m_errorCode = errorCode;
    m_loading = false;
    Q_EMIT changed();
}

QCoro::Task<> LoginVM::doSubmitLogin(QString email, QString password)
{
    QPointer<LoginVM> self(this);
    // The request carries the version the page loaded; it must be known first.
    QString version = m_appVersion.value_or(QString());
    if (!m_appVersion) {
        version = co_await storedAppVersion();
        if (!self)
            co_return;
        m_appVersion = version;
    }

    co_await DeviceInfoService::getWindowsDeviceInfo();
    if (!self)
        co_return;
    const ApiResult<LoginResponse> result =
        co_await AuthRepository().login(version, email, std::move(password));
    if (!self)
        co_return;

    if (!result.value) {
        // No reply, a body-less failure or a reply that does not decode (an
        // HTML page of a proxy): nothing is stored and the form stays usable.
        if (!result.error.isEmpty())
            logger().w(QStringLiteral("the sign-in reply does not decode: ") + result.error);
        else
            logger().w(QStringLiteral("the sign-in failed: ") + result.failure.describe());
        // Told by its cause, as every failed request is (an untrusted
        // certificate, no answer, a server fault).
        finishWith(signInFailureText(result));
        co_return;
    }
    const LoginResponse &reply = *result.value;
    if (!reply.responseCode.contains(QLatin1String("200"))) {
        finishWith(reply.responseMessage);
        co_return;
    }
    if (!reply.data) {
        logger().w(QStringLiteral("the sign-in reply has no data"));
        finishWith(AppCopy::instance().tr(QStringLiteral("unexpected_error")));
        co_return;
    }
    if (!reply.data->appFeVersion.accessible) {
        m_appIsAccessible = false;
        finishWith(QString());
        co_return;
    }

    // From here the sign-in completes even if the page goes: a half-stored
    // session would be worse than a whole one nobody looks at yet.
    const LoginResponseData data = *reply.data;
    co_await storeSignIn(data, email);
    co_await ServiceTokenPreloader::preload(data.accessToken);
    identifyUser(data.user, email);
    if (!self)
        co_return;
    co_await AppNavigator::instance().clearAndPush(DashboardRoute());
    // The dashboard (or a new login page) replaced this page; should it still
    // be here, it must not stay busy.
    if (self && m_loading)
        finishWith(m_errorCode);
}
