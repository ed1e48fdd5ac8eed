#pragma once

#include <QString>

#include <QCoro/QCoroTask>

/*
 * The sign-in's last fetch before the dashboard: the sign-in answers of the
 * sibling portals the user is linked to ("LINKED" in the stored apps), all
 * requested at once through the main backend's forwarder and stored for the
 * embedded portal view. A failure is only reported, on two console lines;
 * the portal view fetches a missing answer itself when it opens.
 */
namespace ServiceTokenPreloader {

QCoro::Task<> preload(QString accessToken);

// A diagnostic text as it may be printed: the values of secret names
// ("token=...", "password": ...) masked as the HTTP log masks them, and the
// access token itself wherever it appears.
QString masked(QString text, const QString &accessToken);

} // namespace ServiceTokenPreloader
