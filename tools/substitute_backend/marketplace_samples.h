#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// A benefit or pricing scheme card of an app.
struct MarketplaceCard
{
    QString title;
    QString description; // plain text for benefits, HTML for pricing schemes
    QString icon;        // benefits: the picture's file under "/marketplace-content/images/"
};

// One approval document of an app; its text is served from contentFile.
struct MarketplaceApproval
{
    QString appApprovalId;
    QString type;
    QString contentFile; // under "/marketplace-content/approval/"
};

/*
 * One app of the marketplace as the bank sees it. Pictures are files of the
 * substitute's own content host; a route turns them into addresses. An empty
 * signinApiUrl means no partner sign-in (the backend also sends it empty).
 */
struct MarketplaceApp
{
    QString appId;
    QString appName;
    QString description;
    QString generalSummary;
    QString signinApiUrl;
    QString signupUrl;
    QString logo;         // "LOGO_LANDSCAPE" picture, empty for none
    QStringList previews; // "PREVIEW" pictures in the server's order
    bool enabled = false;
    QString lastConnectedBy;
    QString lastConnectedByName;
    QString lastConnectedAt; // ISO 8601 UTC, empty when never connected
    QList<MarketplaceApproval> approvals;
    QList<MarketplaceCard> benefits;
    QList<MarketplaceCard> pricingSchemes;
};

/*
 * The marketplace of the substitute main backend: the apps with and without
 * partner sign-in and with two, one and no approval documents, the partner's
 * one account, and every acceptance recorded. Tests change it through
 * SubstituteBackend::withData.
 */
struct MarketplaceSamples
{
    static constexpr const char *kPartnerEmail = "mitra@bpr-sumber-rejeki.test";
    static constexpr const char *kPartnerPassword = "Mitra-Sandi-456";

    QList<MarketplaceApp> apps;
    QList<QPair<QString, QString>> acceptances; // appApprovalId, userId
    int acceptanceCount = 0;

    // The catalogue's app ids (code -> id), enabled where the bank subscribes.
    static MarketplaceSamples standard(const QList<QPair<QString, QString>> &catalogue,
                                       const QStringList &subscribedIds);

    MarketplaceApp *appById(const QString &appId);

    // The served files: an HTML document (one is Latin-1 without a charset),
    // an SVG picture, a PNG picture.
    static std::optional<QPair<QByteArray, QByteArray>> content(const QString &file);
};
