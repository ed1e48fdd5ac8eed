/*
 * Issues HMAC-signed access tokens with single-use refresh tokens and keeps track of the sessions
 * behind them. openSession and rotate both end in issueLocked, which signs an access token and
 * files the digest of a new refresh token under its session id. verifyAccessToken recomputes the
 * signature, then checks the expiry and the set of ended sessions, so ending a session takes no
 * more than adding its id to that set. m_mutex guards both tables; once keepIn has named a folder,
 * issueLocked and endSession also write them to disk. keepIn has to come first, since it replaces
 * the signing key.
 */
#include "token_issuer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUuid>

namespace {

// Neither this alphabet nor the left-out padding can produce a '.', so splitting a token at its
// dots gives back exactly the parts that were joined.
constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray randomBytes(int count)
{
    // The generator fills whole 32-bit words, so the count is rounded up and the surplus dropped:
    // 5 bytes take 2 words and use the first 5 of their 8 bytes.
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

// Hex text, so that the digest can be both the table's key and a plain JSON string in the kept
// file.
QByteArray digestOf(const QString &refreshToken)
{
    return QCryptographicHash::hash(refreshToken.toLatin1(), QCryptographicHash::Sha256).toHex();
}

constexpr const char *kKeyName = "signing-key";
constexpr const char *kSessionsName = "sessions.json";
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

TokenIssuer::TokenIssuer()
    : m_key(randomBytes(32))
{}

// The folder must exist already. A key made by the constructor is written only when the folder has
// none; after that both cases read the file back, so the key in use is the one on disk.
bool TokenIssuer::keepIn(const QString &folder, QString *error)
{
    const QDir dir(folder);
    QFile key(dir.filePath(QLatin1String(kKeyName)));
    if (!key.exists()) {
        // Made readable by the owner alone from its first byte.
        const QByteArray text = m_key.toBase64() + '\n';
        if (!key.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly) ||
            key.write(text) != text.size() || !key.flush()) {
            // A partly written key must not stay behind: the next call would see that the file
            // exists, skip the writing and read a cut-off key.
            key.remove();
            *error = QStringLiteral("cannot write %1").arg(key.fileName());
            return false;
        }
        key.close();
    }
    if (!key.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(key.fileName());
        return false;
    }
    const QByteArray kept = QByteArray::fromBase64(key.readAll().trimmed());
    // Decoding skips characters that are not base64, so a damaged file shows up here as too few
    // bytes. The 32 matches the size the constructor makes; a longer key is accepted.
    if (kept.size() < 32) {
        *error = QStringLiteral("%1 holds no key").arg(key.fileName());
        return false;
    }
    // signatureOf reads m_key without this lock, so keepIn must be done before other threads sign
    // or check tokens.
    std::lock_guard lock(m_mutex);
    m_key = kept;
    m_keptSessions = dir.filePath(QLatin1String(kSessionsName));
    if (!readSessions(m_keptSessions)) {
        *error = QStringLiteral("cannot read %1").arg(m_keptSessions);
        return false;
    }
    return true;
}

// Call with m_mutex held. A missing file is a first run and counts as success; text that is not a
// JSON object loads no sessions and also returns true. Each "refresh" row is digest, user id,
// session id, in the order keepSessionsLocked writes them.
bool TokenIssuer::readSessions(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject kept = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue &value : kept.value("refresh").toArray()) {
        const QJsonArray row = value.toArray();
        m_refreshTokens.insert(row.at(0).toString().toLatin1(),
                               {row.at(1).toString(), row.at(2).toString()});
    }
    for (const QJsonValue &value : kept.value("ended").toArray())
        m_endedSessions.insert(value.toString());
    return true;
}

// Call with m_mutex held, after the tables have changed: the whole file is rewritten from them
// each time.
void TokenIssuer::keepSessionsLocked() const
{
    if (m_keptSessions.isEmpty())
        return;
    QJsonArray refresh;
    for (auto it = m_refreshTokens.cbegin(); it != m_refreshTokens.cend(); ++it)
        refresh.append(QJsonArray{QString::fromLatin1(it.key()), it->first, it->second});
    QJsonArray ended;
    for (const QString &session : m_endedSessions)
        ended.append(session);
    const QByteArray text = QJsonDocument(QJsonObject{{"refresh", refresh}, {"ended", ended}})
                                .toJson(QJsonDocument::Compact);
    // A session that cannot be kept lives on in this run; the demo goes on without it.
    QSaveFile file(m_keptSessions);
    // QSaveFile replaces the old file only at commit, so a failure in any earlier step leaves the
    // last complete one in place. The permissions are narrowed before the content is written.
    if (file.open(QIODevice::WriteOnly) && file.setPermissions(kOwnerOnly) &&
        file.write(text) == text.size())
        file.commit();
}

qint64 TokenIssuer::now() const
{
    // Read once into a local, so that a freezeClock(0) on another thread cannot slip in between
    // the test and the use. The offset applies to a frozen clock too: frozen at 1000 with an
    // offset of 50 gives 1050.
    const qint64 frozen = m_frozenAt;
    return (frozen ? frozen : QDateTime::currentSecsSinceEpoch()) + m_clockOffset;
}

QByteArray TokenIssuer::signatureOf(const QByteArray &signingInput) const
{
    return QMessageAuthenticationCode::hash(signingInput, m_key, QCryptographicHash::Sha256)
        .toBase64(kBase64Url);
}

// The signature covers the encoded text, so a check works on the first two parts as received and
// does not have to rebuild the same JSON.
QString TokenIssuer::sign(const QJsonObject &payload) const
{
    const QByteArray signingInput =
        encodePart({{"alg", "HS256"}, {"typ", "JWT"}}) + '.' + encodePart(payload);
    return QString::fromLatin1(signingInput + '.' + signatureOf(signingInput));
}

// Call with m_mutex held. The session id is new when openSession calls and unchanged when rotate
// does, so ending that one id refuses the tokens of every rotation. The refresh token's plain text
// leaves only in the returned Session.
TokenIssuer::Session
TokenIssuer::issueLocked(const QString &userId, const QString &sessionId, qint64 expiresAt)
{
    Session session;
    session.userId = userId;
    session.expiresAt = expiresAt;
    // The fresh "jti" keeps two tokens apart that are issued to one session within the same
    // second.
    session.accessToken = sign({{"sub", userId},
                                {"sid", sessionId},
                                {"jti", newId()},
                                {"iat", now()},
                                {"exp", expiresAt}});
    session.refreshToken = randomText(32);
    m_refreshTokens.insert(digestOf(session.refreshToken), {userId, sessionId});
    keepSessionsLocked();
    return session;
}

TokenIssuer::Session TokenIssuer::openSession(const QString &userId,
                                              std::optional<qint64> expiresAt)
{
    std::lock_guard lock(m_mutex);
    return issueLocked(userId, newId(), expiresAt.value_or(now() + m_lifetime));
}

// Opens a full session whose refresh token is filed but not handed out. An `expiresAt` in the past
// is allowed and gives a token that verifyAccessToken refuses.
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
    // The last second counts as valid: with "exp" 1000 the token passes at 1000 and fails at 1001.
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
    // Taking the entry out under the same lock that files its successor lets just one of two
    // simultaneous calls succeed. An unknown token yields an empty pair, which the next line
    // refuses.
    const auto owner = m_refreshTokens.take(digestOf(refreshToken));
    if (owner.second.isEmpty() || m_endedSessions.contains(owner.second))
        return std::nullopt;
    return issueLocked(owner.first, owner.second, now() + m_lifetime);
}

void TokenIssuer::endSession(const QString &accessToken)
{
    // The expiry is not looked at, so signing out works with a token that has run out. The
    // session's refresh digests stay in the table; rotate refuses them through the ended set.
    const QString sessionId = payloadOf(accessToken).value("sid").toString();
    if (sessionId.isEmpty())
        return;
    std::lock_guard lock(m_mutex);
    m_endedSessions.insert(sessionId);
    keepSessionsLocked();
}

// The length counts random bytes, not characters: 32 bytes become 43 characters.
QString TokenIssuer::randomText(int bytes)
{
    return QString::fromLatin1(randomBytes(bytes).toBase64(kBase64Url));
}

// Only decodes, without checking signature or expiry, so verifyAccessToken compares the signature
// before it uses the result. A wrong number of parts, bad base64 and a payload that is no JSON
// object all give an empty object.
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
