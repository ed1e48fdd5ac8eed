#include "token_issuer.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QUuid>

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray randomBytes(int count)
{
    QList<quint32> words((count + 3) / 4);
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char *>(words.constData()), count);
}

QByteArray encodePart(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64(kBase64Url);
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

TokenIssuer::TokenIssuer()
    : m_key(randomBytes(32))
{}

qint64 TokenIssuer::now() const
{
    const qint64 frozen = m_frozenAt;
    return (frozen ? frozen : QDateTime::currentSecsSinceEpoch()) + m_clockOffset;
}

QByteArray TokenIssuer::signatureOf(const QByteArray &signingInput) const
{
    return QMessageAuthenticationCode::hash(signingInput, m_key, QCryptographicHash::Sha256)
        .toBase64(kBase64Url);
}

QString TokenIssuer::sign(const QJsonObject &payload) const
{
    const QByteArray signingInput =
        encodePart({{"alg", "HS256"}, {"typ", "JWT"}}) + '.' + encodePart(payload);
    return QString::fromLatin1(signingInput + '.' + signatureOf(signingInput));
}

TokenIssuer::Session
TokenIssuer::issueLocked(const QString &userId, const QString &sessionId, qint64 expiresAt)
{
    Session session;
    session.userId = userId;
    session.expiresAt = expiresAt;
    session.accessToken = sign({{"sub", userId},
                                {"sid", sessionId},
                                {"jti", newId()},
                                {"iat", now()},
                                {"exp", expiresAt}});
    session.refreshToken = randomText(32);
    m_refreshTokens.insert(session.refreshToken, {userId, sessionId});
    return session;
}

TokenIssuer::Session TokenIssuer::openSession(const QString &userId,
                                              std::optional<qint64> expiresAt)
{
    std::lock_guard lock(m_mutex);
    return issueLocked(userId, newId(), expiresAt.value_or(now() + m_lifetime));
}

QString TokenIssuer::mintAccessToken(const QString &userId, qint64 expiresAt)
{
    return openSession(userId, expiresAt).accessToken;
}

std::optional<QString> TokenIssuer::verifyAccessToken(const QString &token) const
{
    const QList<QByteArray> parts = token.toLatin1().split('.');
    if (parts.size() != 3 || signatureOf(parts[0] + '.' + parts[1]) != parts[2])
        return std::nullopt;
    const QJsonObject payload = payloadOf(token);
    if (!payload.value("exp").isDouble() || now() > qint64(payload.value("exp").toDouble()))
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    if (m_endedSessions.contains(payload.value("sid").toString()))
        return std::nullopt;
    return payload.value("sub").toString();
}

std::optional<TokenIssuer::Session> TokenIssuer::rotate(const QString &refreshToken)
{
    std::lock_guard lock(m_mutex);
    const auto owner = m_refreshTokens.take(refreshToken);
    if (owner.second.isEmpty() || m_endedSessions.contains(owner.second))
        return std::nullopt;
    return issueLocked(owner.first, owner.second, now() + m_lifetime);
}

void TokenIssuer::endSession(const QString &accessToken)
{
    const QString sessionId = payloadOf(accessToken).value("sid").toString();
    if (sessionId.isEmpty())
        return;
    std::lock_guard lock(m_mutex);
    m_endedSessions.insert(sessionId);
}

QString TokenIssuer::randomText(int bytes)
{
    return QString::fromLatin1(randomBytes(bytes).toBase64(kBase64Url));
}

QJsonObject TokenIssuer::payloadOf(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(parts[1].toLatin1(), kBase64Url);
    if (!decoded)
        return {};
    return QJsonDocument::fromJson(*decoded).object();
}
