/*
 * Sends user and event records as JSON posts to an analytics host. init() stores the token and
 * setUserId() the user id; until both have run, setUserProperties() and trackEvent() send nothing
 * and queue nothing. Both wrap their payload in a one-element array and go through post(), which
 * uses one network access manager for all calls. Failed requests are only logged: callers get no
 * result to check.
 */
#include "app_analytics_service.h"

#include "data/api/client/bounded_reply_body.h"
#include "data/api/client/no_cookie_jar.h"
#include "system/config/app_environment.h"
#include "system/services/app_local_logger.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QUrl>

#include <QCoro/QCoroNetworkReply>

namespace {

const AppLocalLogger &logger()
{
    static const AppLocalLogger log("talvyn.analytics");
    return log;
}

// The waiting coroutine may be resumed from inside the reply's own finished signal, where deleting
// the reply outright is not allowed; deleteLater() leaves that to the event loop.
struct DeleteLater
{
    void operator()(QObject *object) const
    {
        if (object)
            object->deleteLater();
    }
};

// The body as text, in the charset its content type names (UTF-8 when none).
QString decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    QByteArray charset = "UTF-8";
    // For "text/plain; Charset=latin1" the second part matches whatever its case, and mid(8) skips
    // the eight characters of "charset=", leaving "latin1". If the parameter is repeated, the last
    // one wins.
    for (const QByteArray &param : contentType.split(';')) {
        const QByteArray p = param.trimmed();
        if (p.toLower().startsWith("charset="))
            charset = p.mid(8).trimmed();
    }
    QStringDecoder decoder(charset.constData());
    // An unknown charset name leaves the decoder invalid, so UTF-8 steps in.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(body);
}

// A JSON array holding the one object, as the ingestion API takes batches.
QByteArray batchOf(const OrderedJsonObject &object)
{
    return '[' + object.toJson() + ']';
}

} // namespace

AppAnalyticsService &AppAnalyticsService::instance()
{
    // Never destroyed: its network access must not outlive the application object.
    static auto *service = new AppAnalyticsService;
    return *service;
}

AppAnalyticsService::AppAnalyticsService() = default;
AppAnalyticsService::~AppAnalyticsService() = default;

// The network manager and the count of running requests are left as they are.
void AppAnalyticsService::resetForTests()
{
    m_token.clear();
    m_userId.reset();
    m_initialized = false;
}

QCoro::Task<> AppAnalyticsService::init(QString token)
{
    m_token = std::move(token);
    m_initialized = true;
    co_return;
}

QCoro::Task<> AppAnalyticsService::setUserId(QString userId)
{
    // An id given before init() is dropped, not remembered, so init() has to come first.
    if (!m_initialized)
        co_return;
    // Stored before the event is tracked, as trackEvent() returns early without a user id.
    m_userId = std::move(userId);
    co_await trackEvent(QStringLiteral("User Identified"));
}

QCoro::Task<> AppAnalyticsService::setUserProperties(OrderedJsonObject properties)
{
    if (!m_initialized || !m_userId)
        co_return;
    OrderedJsonObject update{{QStringLiteral("token"), m_token},
                             {QStringLiteral("distinct_id"), *m_userId}};
    // The given properties go one level down, as "properties": {"$set": {...}}, beside the token
    // and the id.
    update.insert(QStringLiteral("properties"),
                  OrderedJsonObject().insert(QStringLiteral("$set"), properties));
    co_await post(QStringLiteral("/engage"),
                  batchOf(update),
                  QStringLiteral("Error setting user properties in Mixpanel: "));
}

QCoro::Task<> AppAnalyticsService::trackEvent(QString eventName, OrderedJsonObject properties)
{
    if (!m_initialized || !m_userId) {
        logger().d(QStringLiteral("AppAnalyticsService not initialized or userId not set"));
        co_return;
    }
    OrderedJsonObject all{{QStringLiteral("token"), m_token},
                          {QStringLiteral("distinct_id"), *m_userId}};
    all.merge(properties);
    OrderedJsonObject event{{QStringLiteral("event"), eventName}};
    event.insert(QStringLiteral("properties"), all);
    co_await post(QStringLiteral("/track"),
                  batchOf(event),
                  QStringLiteral("Error sending event to Mixpanel: "));
}

QCoro::Task<> AppAnalyticsService::post(QString path, QByteArray body, QString failureHeading)
{
    // Made at the first request and kept for later ones; the manager takes ownership of the cookie
    // jar.
    if (!m_network) {
        m_network = std::make_unique<QNetworkAccessManager>();
        m_network->setCookieJar(new NoCookieJar(m_network.get()));
    }
    QString host = AppEnvironment::instance().mixpanelApiHost();
    // The paths passed in start with a slash, so trailing ones on the host are cut: "host//" and
    // "/track" make "host/track".
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    QNetworkRequest request(QUrl(host + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));

    ++m_inFlight;
    // Runs on each way out, the early co_return below included, so a finished request does not
    // stay counted.
    const auto answered = qScopeGuard([this] { --m_inFlight; });
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(m_network->post(request, body));
    // Only a failure's text is read, and only its start matters to the log.
    BoundedReplyBody *answer = BoundedReplyBody::attach(reply.get(), ReplyLimits::kTextBytes);
    co_await qCoro(reply.get()).waitForFinished();

    // The attribute is set only once an HTTP status has arrived, so an invalid value means there
    // was no answer, as after a failed connection.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        // No answer: the event is lost, as any other failure.
        logger().d(failureHeading + reply->errorString());
        co_return;
    }
    // Size is checked before status, so an oversized answer is logged even with status 200.
    if (answer->overLimit())
        logger().d(failureHeading +
                   QStringLiteral("answer of more than %1 bytes").arg(answer->limit()));
    else if (status.toInt() != 200)
        logger().d(failureHeading + decodeBody(answer->take(), reply->rawHeader("Content-Type")));
}
