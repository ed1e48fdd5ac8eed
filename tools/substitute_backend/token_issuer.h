#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <mutex>
#include <optional>

// Issues and checks the substitute backend's sign-in tokens. Access tokens are three-part,
// HMAC-signed tokens (header.payload.signature, base64url without padding) whose payload
// carries "sub" (the user id), "sid" (the session), "iat" and "exp". The server's clock is
// the machine's plus a settable offset, so a test can age a session into the refresh window
// without waiting. Refresh tokens rotate: each one is accepted once. The signing key is made
// anew for every instance; nothing outside the process can forge or reuse its tokens, unless
// it is kept in a folder (keepIn), as a demo keeps it so that a restart signs no one out.
// Thread-safe.
class TokenIssuer
{
public:
    struct Session
    {
        QString userId;
        QString accessToken;
        QString refreshToken;
        qint64 expiresAt = 0;
    };

    TokenIssuer();

    // Signs with the key kept in the folder (made there, readable by the owner alone, when
    // none is) and keeps the open and ended sessions there from now on, as a server keeps
    // them across restarts; refresh tokens only as digests. Call before any token is
    // issued; false with the reason when the folder cannot be read or written.
    bool keepIn(const QString &folder, QString *error);

    void setClockOffset(qint64 seconds) { m_clockOffset = seconds; }
    // Stops the clock at these seconds since the epoch (0 lets it run again):
    // a test of a token's last valid second must not race the real clock.
    void freezeClock(qint64 seconds) { m_frozenAt = seconds; }
    qint64 frozenAt() const { return m_frozenAt; }
    qint64 clockOffset() const { return m_clockOffset; }
    void setTokenLifetime(qint64 seconds) { m_lifetime = seconds; }
    qint64 tokenLifetime() const { return m_lifetime; }
    qint64 now() const; // seconds since the epoch, offset applied

    // A new session; its access token expires at `expiresAt`, or one lifetime from now.
    Session openSession(const QString &userId, std::optional<qint64> expiresAt = std::nullopt);
    QString mintAccessToken(const QString &userId, qint64 expiresAt);

    // The user id of a token this issuer signed, unexpired (now <= exp) and of an open session.
    std::optional<QString> verifyAccessToken(const QString &token) const;
    // New tokens for the session of a refresh token seen for the first time; the old one is
    // rejected from then on.
    std::optional<Session> rotate(const QString &refreshToken);
    // Ends the session of an access token: its tokens are refused from then on.
    void endSession(const QString &accessToken);

    // `bytes` random bytes as base64url text, for the tokens and ids the routes hand out.
    static QString randomText(int bytes);

    // The decoded middle part of a three-part token, or an empty object.
    static QJsonObject payloadOf(const QString &token);

private:
    QByteArray signatureOf(const QByteArray &signingInput) const;
    QString sign(const QJsonObject &payload) const;
    Session issueLocked(const QString &userId, const QString &sessionId, qint64 expiresAt);
    bool readSessions(const QString &path);
    void keepSessionsLocked() const;

    QByteArray m_key;
    QString m_keptSessions; // the file the sessions are kept in; empty: not kept
    std::atomic<qint64> m_clockOffset = 0;
    std::atomic<qint64> m_frozenAt = 0;
    std::atomic<qint64> m_lifetime = 3600;
    mutable std::mutex m_mutex;
    // SHA-256 of a refresh token -> (user id, session id)
    QHash<QByteArray, QPair<QString, QString>> m_refreshTokens;
    QSet<QString> m_endedSessions;
};
