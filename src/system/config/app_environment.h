#pragma once

#include <QString>

class DotEnv;

/*
 * The one place that reads the deployment settings: base URLs of the nine
 * backends, the sibling portals' addresses, the download page, the
 * environment name that prefixes every stored key, the analytics token and one
 * feature switch. Stateless: every getter asks the loaded settings file again.
 * A key present with an empty value is returned as the empty text; only a
 * missing key takes the built-in fallback.
 *
 * Reading a getter before the settings file was loaded is a programming error:
 * it is reported on the console and gives the empty text (never a fallback).
 */
class AppEnvironment
{
public:
    static AppEnvironment &instance();

    // Tests point the accessor at their own reader; nullptr restores the global one.
    void setReader(const DotEnv *reader);

    QString environment() const;
    QString talvynConnectMarketplaceBaseUrl() const;
    QString talvynConnectLbbprBaseUrl() const;
    QString talvynConnectLinkageBaseUrl() const;
    QString talvynConnectSlikBaseUrl() const;
    QString talvynConnectBankSaBaseUrl() const;
    QString talvynConnectPefindoBaseUrl() const;
    QString talvynConnectIdVerifierBaseUrl() const;
    QString talvynConnectNpwpVerifierBaseUrl() const;
    QString talvynConnectCoLendingBaseUrl() const;
    QString talvynConnectDownloadUrl() const;
    QString clientOrvaneP2PBaseUrl() const;
    QString clientAdminBPRBaseUrl() const;
    QString clientSyndicationBaseUrl() const;
    QString useSyndicationPortal() const;
    QString mixPanelProjectToken() const;

    // Settings of this client that are not deployment secrets but may differ per
    // deployment; each has a documented default.
    QString mixpanelApiHost() const;      // MIXPANEL_API_HOST
    QString forwarderIdP2p() const;       // FORWARDER_ID_ORVANE_P2P
    QString forwarderIdTessaro() const;   // FORWARDER_ID_TESSARO
    QString forwarderIdDadezedar() const; // FORWARDER_ID_DADEZEDAR
    // The video platform of the tutorials: player and thumbnail hosts (scheme
    // and host) and the domains its links use.
    QString videoEmbedBaseUrl() const;     // VIDEO_EMBED_BASE_URL
    QString videoThumbnailBaseUrl() const; // VIDEO_THUMBNAIL_BASE_URL
    QString videoMainDomain() const;       // VIDEO_MAIN_DOMAIN
    QString videoShortDomain() const;      // VIDEO_SHORT_DOMAIN
    // The product's public file storage (scheme, host and bucket, with a
    // trailing "/"), where the bulk-check spreadsheet templates lie under
    // "guides/". Default: https://storage.talvyn.id/public/
    QString publicFileStorageUrl() const; // TALVYN_CONNECT_PUBLIC_STORAGE_URL
    // The fixed access value that the LBBPR total-assets series asks for in its
    // query (ten decimal digits). A deployment secret: no built-in value.
    QString lbbprTotalAssetPass() const; // TALVYN_CONNECT_LBBPR_PASS

private:
    AppEnvironment() = default;
    QString read(const QString &key, const QString &fallback) const;
    const DotEnv &reader() const;

    const DotEnv *m_reader = nullptr;
};
