#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

/*
 * Fetches the HTML text of an approval (consent) document from the address
 * the marketplace gives for it: a plain GET without the app's headers or any
 * token, since the documents are served from outside the backends. Only http
 * and https addresses are fetched: Qt's network layer would also read file:
 * and qrc: addresses, and the address comes from the server. The text is the
 * body decoded with the charset that the content type names, Latin-1 when it
 * names none or one this machine does not know. Nothing for any status but
 * 200, a transport failure or a refused address. Used by every screen that
 * shows approval documents.
 */
namespace ApprovalTextFetcher {

bool isFetchable(const QUrl &url);

QCoro::Task<std::optional<QString>> fetch(QString contentPath);

// The body decoded by the content type's charset (Latin-1 when none or unknown).
QString decode(const QByteArray &body, const QByteArray &contentType);

} // namespace ApprovalTextFetcher
