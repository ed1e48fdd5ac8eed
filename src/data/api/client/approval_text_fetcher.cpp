/*
 * Fetches a text over HTTP or HTTPS and decodes it by the charset the server names. fetch() checks
 * the address before any request goes out, waits for the reply with its body held to a byte limit,
 * and returns nothing unless the status is 200 without a network error.
 */
#include "approval_text_fetcher.h"

#include "data/api/client/bounded_reply_body.h"
#include "data/api/client/no_cookie_jar.h"
#include "system/services/app_local_logger.h"
#include "utils/signal_or_destroyed.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>
#include <QStringDecoder>

namespace {

const AppLocalLogger &logger()
{
    static const AppLocalLogger log("talvyn.approval.text");
    return log;
}

QNetworkAccessManager &network()
{
    // Made on first use and kept until exit. A QNetworkAccessManager belongs to the thread that
    // created it, so every fetch must run on that one.
    static QNetworkAccessManager *nam = [] {
        auto *manager = new QNetworkAccessManager;
        manager->setCookieJar(new NoCookieJar(manager));
        // Never from https down to http, never to another scheme.
        manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        return manager;
    }();
    return *nam;
}

} // namespace

bool ApprovalTextFetcher::isFetchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QString ApprovalTextFetcher::decode(const QByteArray &body, const QByteArray &contentType)
{
    QByteArray charset;
    for (const QByteArray &piece : contentType.split(';')) {
        const QByteArray item = piece.trimmed();
        // For text/plain; charset="utf-8" the 8 characters of "charset=" are dropped, then the
        // quotes, leaving utf-8. A missing or unknown charset falls to Latin-1, which has a
        // character for every byte.
        if (item.toLower().startsWith("charset=")) {
            charset = item.mid(8).trimmed();
            if (charset.size() >= 2 && (charset.startsWith('"') || charset.startsWith('\'')) &&
                charset.endsWith(charset.at(0)))
                charset = charset.mid(1, charset.size() - 2);
        }
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromLatin1(body);
}

QCoro::Task<std::optional<QString>> ApprovalTextFetcher::fetch(QString contentPath)
{
    const QUrl url(contentPath);
    if (!isFetchable(url)) {
        logger().d(QStringLiteral("approval text address refused"));
        co_return std::nullopt;
    }
    QNetworkRequest request(url);
    QPointer<QNetworkReply> reply = network().get(request);
    BoundedReplyBody *body = BoundedReplyBody::attach(reply.data(), ReplyLimits::kTextBytes);
    // Runs at each return below; the QPointer makes it do nothing when the reply is already gone.
    const auto release = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    // A finished reply does not emit finished again, so waiting for it here would not end.
    if (!reply->isFinished())
        co_await signalOrDestroyed(reply.data(), &QNetworkReply::finished);
    // The reply may have been destroyed during the wait, so this comes before any use of it.
    if (!reply)
        co_return std::nullopt;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = body->take();
    if (body->overLimit()) {
        logger().d(QStringLiteral("approval text refused: more than %1 bytes").arg(body->limit()));
        co_return std::nullopt;
    }
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        logger().d(QStringLiteral("approval text not fetched (%1, HTTP %2)")
                       .arg(int(reply->error()))
                       .arg(status));
        co_return std::nullopt;
    }
    co_return decode(bytes, reply->rawHeader(QByteArrayLiteral("Content-Type")));
}
