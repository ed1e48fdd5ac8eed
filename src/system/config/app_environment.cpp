/*
 * Answers each deployment setting by looking its key up in a DotEnv reader and using a built-in
 * default when the key is missing. The getters rely on read(), which picks the reader, refuses to
 * answer before loading and applies the default. No value is cached, so a new reader or a reloaded
 * file shows at the next call.
 */
#include "app_environment.h"

#include "dot_env.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEnvironment, "talvyn.environment")

namespace {

// Built-in fallbacks: the staging deployment. They are addresses only; a real
// deployment always ships its own settings file.
const QString kMainStaging = QStringLiteral("https://api-staging.talvyn.id/");
// The backend addresses end in "/", while kDownloadPage and kMixpanelHost do not. Nothing here
// adds or strips a slash, so a value from the file reaches callers as written.
const QString kLbbprStaging = QStringLiteral("https://lbbpr-staging.talvyn.id/");
const QString kLinkageStaging = QStringLiteral("https://linkage-staging.talvyn.id/");
const QString kSlikStaging = QStringLiteral("https://slik-staging.talvyn.id/");
const QString kBankSaStaging = QStringLiteral("https://bank-sa-staging.talvyn.id/");
const QString kPefindoStaging = QStringLiteral("https://pefindo-staging.talvyn.id/");
const QString kIdVerifierStaging = QStringLiteral("https://id-verifier-staging.talvyn.id/");
const QString kCoLendingStaging = QStringLiteral("https://co-lending-staging.talvyn.id/");
const QString kDownloadPage = QStringLiteral("https://talvyn.id/download");
const QString kP2pStaging = QStringLiteral("https://p2p-staging.talvyn.id/");
const QString kAdminBprStaging = QStringLiteral("https://deposito-staging.talvyn.id/");
// Points at a dev host, unlike the staging addresses around it.
const QString kSyndicationDev = QStringLiteral("https://syndication-dev.talvyn.id/");
const QString kMixpanelHost = QStringLiteral("https://api.mixpanel.com");

} // namespace

AppEnvironment &AppEnvironment::instance()
{
    static AppEnvironment env;
    return env;
}

void AppEnvironment::setReader(const DotEnv *reader)
{
    // The pointer is borrowed: the reader must outlive its use here, or be replaced with nullptr
    // before it is destroyed.
    m_reader = reader;
}

const DotEnv &AppEnvironment::reader() const
{
    return m_reader ? *m_reader : DotEnv::instance();
}

QString AppEnvironment::read(const QString &key, const QString &fallback) const
{
    const DotEnv &env = reader();
    // Without this check an unloaded reader would look like a file with no keys, and callers would
    // quietly get staging addresses. A file that cannot be opened is another case: loadFromFile()
    // then loads empty data and sets m_loaded.
    if (!env.isLoaded()) {
        qCCritical(
            lcEnvironment, "setting %s read before the settings file was loaded", qPrintable(key));
        return {};
    }
    // If the file sets a key twice, parse() has kept the last value.
    return env.value(key).value_or(fallback);
}

QString AppEnvironment::environment() const
{
    return read(QStringLiteral("ENVIRONMENT"), QStringLiteral("staging"));
}

QString AppEnvironment::talvynConnectMarketplaceBaseUrl() const
{
    const DotEnv &env = reader();
    // Tries TALVYN_CONNECT_BASE_URL, then BASE_URL, then kMainStaging. A first key that is present
    // but empty still wins over a filled BASE_URL. The unloaded case is left to read(), whose
    // report then names BASE_URL.
    if (env.isLoaded()) {
        if (auto v = env.value(QStringLiteral("TALVYN_CONNECT_BASE_URL")))
            return *v;
    }
    return read(QStringLiteral("BASE_URL"), kMainStaging);
}

QString AppEnvironment::talvynConnectLbbprBaseUrl() const
{
    return read(QStringLiteral("TALVYN_CONNECT_LBBPR_BASE_URL"), kLbbprStaging);
}

QString AppEnvironment::talvynConnectLinkageBaseUrl() const
{
    return read(QStringLiteral("TALVYN_CONNECT_LINKAGE_BASE_URL"), kLinkageStaging);
}

QString AppEnvironment::talvynConnectSlikBaseUrl() const
{
    return read(QStringLiteral("TALVYN_CONNECT_SLIK_BASE_URL"), kSlikStaging);
}

QString AppEnvironment::talvynConnectBankSaBaseUrl() const
{
    return read(QStringLiteral("TALVYN_CONNECT_BANK_SA_BASE_URL"), kBankSaStaging);
}

QString AppEnvironment::talvynConnectPefindoBaseUrl() const
{
    return read(QStringLiteral("TALVYN_CONNECT_PEFINDO_BASE_URL"), kPefindoStaging);
}

QString AppEnvironment::talvynConnectIdVerifierBaseUrl() const
{
    return read(QStringLiteral("TALVYN_CONNECT_ID_VERIFIER_BASE_URL"), kIdVerifierStaging);
}

// If only TALVYN_CONNECT_ID_VERIFIER_BASE_URL is set, to a host of its own, the identity checks
// use that host while this getter still gives the staging one.
QString AppEnvironment::talvynConnectNpwpVerifierBaseUrl() const
{
    // The tax-id checks fall back to the identity-check host, not to its setting.
    return read(QStringLiteral("TALVYN_CONNECT_NPWP_VERIFIER_BASE_URL"), kIdVerifierStaging);
}

QString AppEnvironment::talvynConnectCoLendingBaseUrl() const
{
    return read(QStringLiteral("TALVYN_CONNECT_CO_LENDING_BASE_URL"), kCoLendingStaging);
}

QString AppEnvironment::talvynConnectDownloadUrl() const
{
    return read(QStringLiteral("TALVYN_CONNECT_DOWNLOAD_URL"), kDownloadPage);
}

QString AppEnvironment::clientOrvaneP2PBaseUrl() const
{
    return read(QStringLiteral("CLIENT_ORVANE_P2P_BASE_URL"), kP2pStaging);
}

QString AppEnvironment::clientAdminBPRBaseUrl() const
{
    return read(QStringLiteral("CLIENT_ADMIN_BPR_BASE_URL"), kAdminBprStaging);
}

QString AppEnvironment::clientSyndicationBaseUrl() const
{
    return read(QStringLiteral("CLIENT_SYNDICATION_BASE_URL"), kSyndicationDev);
}

QString AppEnvironment::useSyndicationPortal() const
{
    // The switch is passed on as text, not as a bool: a missing key gives "false", an empty one
    // gives empty text, and other spellings arrive unchanged.
    return read(QStringLiteral("FF_USE_SYNDICATION_PORTAL"), QStringLiteral("false"));
}

QString AppEnvironment::mixPanelProjectToken() const
{
    // Empty text may mean a missing key, an empty value or a file not yet loaded; only the last is
    // logged.
    return read(QStringLiteral("MIXPANEL_PROJECT_TOKEN"), QString());
}

QString AppEnvironment::mixpanelApiHost() const
{
    return read(QStringLiteral("MIXPANEL_API_HOST"), kMixpanelHost);
}

QString AppEnvironment::forwarderIdP2p() const
{
    return read(QStringLiteral("FORWARDER_ID_ORVANE_P2P"),
                QStringLiteral("5b1f0c7e-2a44-4d6b-9a51-0f3c8e7d2a10"));
}

QString AppEnvironment::forwarderIdTessaro() const
{
    return read(QStringLiteral("FORWARDER_ID_TESSARO"),
                QStringLiteral("9c2e4a61-7b38-4f0d-8e15-3a6d1b9f4c22"));
}

QString AppEnvironment::forwarderIdDadezedar() const
{
    return read(QStringLiteral("FORWARDER_ID_DADEZEDAR"),
                QStringLiteral("e4d7b2a9-1c56-4e83-b0f7-6a2c9d5e8f31"));
}

QString AppEnvironment::publicFileStorageUrl() const
{
    return read(QStringLiteral("TALVYN_CONNECT_PUBLIC_STORAGE_URL"),
                QStringLiteral("https://storage.talvyn.id/public/"));
}

QString AppEnvironment::videoEmbedBaseUrl() const
{
    return read(QStringLiteral("VIDEO_EMBED_BASE_URL"), QStringLiteral("https://www.youtube.com"));
}

QString AppEnvironment::videoThumbnailBaseUrl() const
{
    return read(QStringLiteral("VIDEO_THUMBNAIL_BASE_URL"),
                QStringLiteral("https://img.youtube.com"));
}

QString AppEnvironment::videoMainDomain() const
{
    return read(QStringLiteral("VIDEO_MAIN_DOMAIN"), QStringLiteral("youtube.com"));
}

QString AppEnvironment::videoShortDomain() const
{
    return read(QStringLiteral("VIDEO_SHORT_DOMAIN"), QStringLiteral("youtu.be"));
}

QString AppEnvironment::lbbprTotalAssetPass() const
{
    // With no default to fall back on, a missing key shows up only as empty text, without a log
    // entry.
    return read(QStringLiteral("TALVYN_CONNECT_LBBPR_PASS"), QString());
}
