#pragma once

#include <QNetworkCookie>
#include <QNetworkCookieJar>

/*
 * A cookie jar that keeps nothing, for the app's HTTP clients. Every request
 * carries its credentials in its own headers; a cookie a backend or a load
 * balancer sets would otherwise outlive the sign-out (Qt's default jar lives
 * as long as its network manager, which is the whole run) and reach the next
 * user's calls. The portal web view keeps cookies in its own profiles.
 */
class NoCookieJar : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;

    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};
