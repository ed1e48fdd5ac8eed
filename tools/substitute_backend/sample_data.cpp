/*
 * Builds the fixed state that the substitute backend answers from, finds records in it and turns
 * parts of it into reply objects. SampleData::standard fills that state in a set order: the bank
 * comes first because other sample sets take its bizId, the apps come before the marketplace that
 * is drawn from them, and the users come before the credit-bureau and bank-statement samples,
 * which belong to the first user. The lookups share one search helper and hand out pointers into
 * the stored lists, while the JSON methods only read.
 */
#include "sample_data.h"

#include "credit_bureau_samples.h"

namespace {

QJsonValue textOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// The first entry that matches, or null.
template<typename List, typename Predicate>
auto findIn(List &list, Predicate matches) -> decltype(&*list.begin())
{
    // The pointer leads into the list itself, so a change made through it changes the stored
    // record. It holds only until the list is grown, shrunk or replaced, so look the record up
    // again after such a change.
    const auto found = std::find_if(list.begin(), list.end(), matches);
    return found == list.end() ? nullptr : &*found;
}

// "VERIFIKASI_KTP" becomes "verifikasi-ktp". The app, subscription and app-user identifiers are
// all built from this form, so changing it changes all three.
QString slugOf(const QString &code)
{
    return code.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
}

// The bank subscribes to every service and two portals, but not to linkage, co-lending
// and the syndication portal.
QStringList subscribedCodes()
{
    return {"VERIFIKASI_KTP",
            "VERIFIKASI_NPWP",
            "ANALISA_SKOR_KREDIT_PEFINDO",
            "SLIK",
            "ANALISA_MUTASI_REKENING",
            "LBBPR",
            "ORVANE_P2P",
            "TESSARO"};
}

// The bank's staff, one of each role. The administrator reaches everything the bank has
// (LINKED) and was also given the syndication portal, which the bank lacks (NO_LINK with a
// user link); the others reach a part (the rest is BIZ_ONLY).
QList<SampleUser> staffOf(const QString &password)
{
    const QStringList subscribed = subscribedCodes();
    return {
        {"user-admin-01",
         "Ayu Lestari",
         "admin@bpr-sumber-rejeki.test",
         "BPR_ADMIN",
         password,
         subscribed + QStringList{"DADEZEDAR"}},
        {"user-subadmin-01",
         "Bima Saputra",
         "subadmin@bpr-sumber-rejeki.test",
         "BPR_SUB_ADMIN",
         password,
         {"VERIFIKASI_KTP",
          "VERIFIKASI_NPWP",
          "ANALISA_SKOR_KREDIT_PEFINDO",
          "SLIK",
          "ANALISA_MUTASI_REKENING",
          "ORVANE_P2P"}},
        {"user-staff-01",
         "Citra Dewi",
         "staf@bpr-sumber-rejeki.test",
         "USER",
         password,
         {"VERIFIKASI_KTP", "SLIK", "TESSARO"}},
    };
}

} // namespace

// Only the names are read here, so the password handed to staffOf plays no part.
QStringList SampleData::staffNames()
{
    QStringList names;
    for (const SampleUser &user : staffOf(QString()))
        names << user.userName;
    return names;
}

SampleData SampleData::standard(const QString &password)
{
    SampleData data;
    data.lbbpr = LbbprSampleData::standard();
    data.billing = BillingSamples::standard();
    data.bank = {"biz-bpr-sumber-rejeki",
                 "BPR Sumber Rejeki",
                 "600123",
                 "Jl. Pemuda No. 12, Semarang",
                 "Jawa Tengah",
                 "2024-01-15T08:00:00.000Z"};
    data.idChecks = IdVerificationSamples::standard(data.bank.bizId);
    data.npwpChecks = NpwpVerificationSamples::standard(data.bank.bizId);

    const QStringList subscribed = subscribedCodes();
    // The three codes added here are missing from the subscribed list, so the loop below gives
    // them an empty bizAppId: eleven apps, eight of them subscribed.
    const QStringList catalogue = subscribed + QStringList{"LINKAGE", "CO_LENDING", "DADEZEDAR"};
    for (const QString &code : catalogue) {
        // "SLIK" gets "app-slik" and "bizapp-slik"; "LINKAGE" gets "app-linkage" and no
        // subscription.
        data.apps.append({code,
                          "app-" + slugOf(code),
                          subscribed.contains(code) ? "bizapp-" + slugOf(code) : QString()});
    }
    // Both lists are taken from data.apps rather than built anew, so the marketplace carries the
    // same identifiers as the sign-in replies.
    QList<QPair<QString, QString>> marketplaceCatalogue;
    QStringList subscribedIds;
    for (const SampleApp &app : data.apps) {
        marketplaceCatalogue.append({app.code, app.appId});
        if (!app.bizAppId.isEmpty())
            subscribedIds.append(app.appId);
    }
    data.marketplace = MarketplaceSamples::standard(marketplaceCatalogue, subscribedIds);

    // Must stay ahead of the bureau and bank-statement samples: they call constFirst(), which
    // needs a list that is not empty.
    data.users = staffOf(password);

    for (const QString &bureau : {QStringLiteral("pefindo"), QStringLiteral("slik")}) {
        data.creditBureaus.insert(bureau,
                                  CreditBureauSamples::standard(bureau,
                                                                data.bank.bizId,
                                                                data.users.constFirst().userId,
                                                                data.users.constFirst().userName));
    }

    data.bankStatements = BankStatementSamples::standard(
        data.bank.bizId, data.users.constFirst().userId, data.users.constFirst().userName);

    data.latestAppVersion = "1.0.0";
    data.forwarderIds = {{"ORVANE_P2P", "6b0f7c2e-3f4a-4d8e-9a51-2c7d9e0b1a01"},
                         {"TESSARO", "6b0f7c2e-3f4a-4d8e-9a51-2c7d9e0b1a02"},
                         {"DADEZEDAR", "6b0f7c2e-3f4a-4d8e-9a51-2c7d9e0b1a03"}};
    return data;
}

SampleUser *SampleData::userByEmail(const QString &email)
{
    // Letter case is ignored, so "Admin@..." finds the same account as "admin@...".
    return findIn(users, [&](const SampleUser &user) {
        return user.email.compare(email, Qt::CaseInsensitive) == 0;
    });
}

SampleUser *SampleData::userById(const QString &userId)
{
    return findIn(users, [&](const SampleUser &user) { return user.userId == userId; });
}

const SampleApp *SampleData::appByCode(const QString &code) const
{
    return findIn(apps, [&](const SampleApp &app) { return app.code == code; });
}

const SampleApp *SampleData::appById(const QString &appId) const
{
    return findIn(apps, [&](const SampleApp &app) { return app.appId == appId; });
}

FeatureFlagRecord *SampleData::featureFlagOfBiz(const QString &bizId)
{
    return findIn(featureFlags, [&](const FeatureFlagRecord &flag) { return flag.bizId == bizId; });
}

FeatureFlagRecord *SampleData::featureFlagById(const QString &featureFlagId)
{
    return findIn(featureFlags, [&](const FeatureFlagRecord &flag) {
        return flag.featureFlagId == featureFlagId;
    });
}

QJsonObject SampleData::userJson(const SampleUser &user) const
{
    return {{"userId", user.userId},
            {"userName", user.userName},
            {"bizId", bank.bizId},
            {"roleCode", user.roleCode},
            {"bankCode", bank.bankCode},
            {"bizName", bank.bizName}};
}

QJsonArray SampleData::appsJson(const SampleUser &user) const
{
    QJsonArray list;
    for (const SampleApp &app : apps) {
        // Access is looked up apart from the subscription, so an app may have one without the
        // other. For the administrator DADEZEDAR gives a null bizAppId but the appUserId
        // "appuser-user-admin-01-dadezedar".
        const QString appUserId = user.appAccess.contains(app.code)
                                      ? "appuser-" + user.userId + "-" + slugOf(app.code)
                                      : QString();
        list.append(QJsonObject{{"code", app.code},
                                {"appId", textOrNull(app.appId)},
                                {"bizAppId", textOrNull(app.bizAppId)},
                                {"appUserId", textOrNull(appUserId)}});
    }
    return list;
}
