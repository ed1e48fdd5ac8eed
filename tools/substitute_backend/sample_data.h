#pragma once

#include "bank_statement_samples.h"
#include "billing_samples.h"
#include "id_verification_samples.h"
#include "lbbpr_sample_data.h"
#include "marketplace_samples.h"
#include "npwp_verification_samples.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// One app of the catalogue. An empty bizAppId means that the bank does not subscribe to it.
struct SampleApp
{
    QString code;
    QString appId;
    QString bizAppId;
};

// A staff account of the sample bank. appAccess lists the app codes the user was given.
struct SampleUser
{
    QString userId;
    QString userName;
    QString email;
    QString roleCode;
    QString password;
    QStringList appAccess;
    int status = 1; // 1 active, 2 deactivated
    QString phoneNumber = QStringLiteral("081234567890");
    // One of the registration form's divisions and job positions, as the form sends them.
    QString division = QStringLiteral("Operasional");
    QString jobPosition = QStringLiteral("Staff");
};

struct SampleBank
{
    QString bizId;
    QString bizName;
    QString bankCode;
    QString address;
    QString province;
    QString createdAt;
};

// The signature and token last issued for a service; its routes check them.
struct ServiceCredential
{
    QString appId;
    QString signature;
    QString token;
};

struct FeatureFlagRecord
{
    QString featureFlagId;
    QString bizId;
    QJsonObject featureJson;
    QString createdAt;
    QString modifiedAt;
};

// One file of a credit-bureau analysis session.
struct CreditReportFile
{
    QString fileId;
    QString fileName;
    QString status;
    QString createdAt;
    qint64 size = 0;
    QString description; // the backend's remark; a null text is sent as null
    QStringList absent;  // keys the detail leaves out, for replies that lack them
    QString refusal;     // why the analysis cannot read it; empty when it can
    QByteArray content;  // the uploaded bytes, given back as they came; empty for a sample
};

// One analysis session of the Pefindo or SLIK backend.
struct CreditReportSession
{
    QString id; // "pefindoId" or "slikId"
    QString bizId;
    QString userId;
    QString userName;
    QString sessionId;
    QString sessionName;
    QString bankCode;
    QString status;
    QString createdAt;
    QList<CreditReportFile> files;
    QStringList absent; // keys the list leaves out, for replies that lack them
    // When it was handed in for analysis (seconds since the epoch) on a paced
    // backend; 0 keeps its status as set (AnalysisPace).
    qint64 submittedAt = 0;
};

// What one credit-bureau backend holds. failUploadAt > 0 makes the upload that many
// uploads later answer 500 once (1 = the next one), so a test can break the n-th file.
struct CreditBureauState
{
    QList<CreditReportSession> sessions;
    int failUploadAt = 0;
    // A session handed in for analysis moves on with the clock (the demo's);
    // otherwise it stays where the last call put it, as the tests set it.
    bool paced = false;
};

// What the substitute main backend knows: one bank, its staff of each role, the app
// catalogue with the bank's subscriptions and each user's access (so every link type
// occurs), the portals' forwarder identifiers, the feature flags and the pending reset
// codes. Tests change it through SubstituteBackend::withData.
struct SampleData
{
    SampleBank bank;
    QList<SampleApp> apps;
    QList<SampleUser> users;
    QString latestAppVersion;
    // The tutorials: the standard set (a topic without videos, one video in two
    // topics, one without an address) or the demo's, each video its own.
    bool demoGuides = false;
    QSet<QString> refusedAppVersions;    // sign-in answers accessible = false for these
    QMap<QString, QString> forwarderIds; // portal app code -> forwarder identifier
    QList<FeatureFlagRecord> featureFlags;
    QHash<QString, QString> pendingResetCodes;            // lower-case e-mail -> code
    QHash<QString, ServiceCredential> serviceCredentials; // app code -> last issued
    LbbprSampleData lbbpr;
    QHash<QString, CreditBureauState> creditBureaus; // "pefindo" or "slik"
    IdVerificationSamples idChecks;                  // the identity-check backend
    BillingSamples billing;                          // usage history and invoices
    NpwpVerificationSamples npwpChecks;              // the tax-id check backend
    MarketplaceSamples marketplace;                  // the apps the bank may connect
    BankStatementState bankStatements;               // the bank-statement backend

    static SampleData standard(const QString &password);
    // The names of the standard bank's staff: the demo's customers are other people.
    static QStringList staffNames();

    SampleUser *userByEmail(const QString &email);
    SampleUser *userById(const QString &userId);
    const SampleApp *appByCode(const QString &code) const;
    const SampleApp *appById(const QString &appId) const;
    FeatureFlagRecord *featureFlagOfBiz(const QString &bizId);
    FeatureFlagRecord *featureFlagById(const QString &featureFlagId);

    // The "user" object of the sign-in and refresh replies.
    QJsonObject userJson(const SampleUser &user) const;
    // The "apps" list of the sign-in and refresh replies: the whole catalogue, with the
    // bank's subscription and the user's access where they exist.
    QJsonArray appsJson(const SampleUser &user) const;
};
