#pragma once

#include <QString>
#include <QUrl>

#include <functional>

/*
 * Opens a "mailto:" address with the platform's mail launcher (the footer's
 * support address). Tests replace the launcher.
 */
namespace MailLink {

QUrl mailtoUrl(const QString &address);
// True when the launcher took it; a failure is logged.
bool open(const QString &address);

// nullptr restores the platform's launcher.
void setLauncherForTests(std::function<bool(const QUrl &)> launcher);

} // namespace MailLink
