#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct SampleBank;

/*
 * The partners' own web pages that the app frames: the P2P financing
 * platform, the deposit-placement platform and the syndication platform,
 * each in Indonesian with its own look, the signed-in bank's name and a
 * portfolio of its kind drawn for that bank, and each speaking the portals'
 * page-message protocol (the sign-in question and "hideNavbar"). Which portal
 * a page is follows its path ("/portal/p2p", "/portal/tessaro" or
 * "/portal/deposit", "/portal/syndication"), or the "kind" of the query.
 */
namespace PortalPages {

// The page of a portal path; kind is the query's "kind" (P2p, Tessaro,
// Dadezedar), empty to follow the path.
QByteArray
page(const QString &path, const QString &kind, const SampleBank &bank, const QDateTime &now);

// The portal's monthly report of the bank's portfolio, as the page's download
// link gives it (a PDF); portal is "p2p", "tessaro" or "dadezedar".
QByteArray monthlyReport(const QString &portal, const SampleBank &bank, const QDateTime &now);

} // namespace PortalPages
