#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One statement file of a bank-statement analysis session.
struct BankStatementFile
{
    QString fileId;
    QString fileName;
    QString bankName;
    QString status;
    QString createdAt;
    QString description;
    QStringList absent; // keys the detail leaves out, for replies that lack them
    QString refusal;    // why the analysis cannot read it; empty when it can
    QByteArray content; // the uploaded bytes, given back as they came; empty for a sample
};

// One analysis session of the bank-statement backend.
struct BankStatementSession
{
    QString id; // "bankStatementId"
    QString bizId;
    QString userId;
    QString userName;
    QString sessionId;
    QString sessionName;
    QString package; // "esensial" or "komprehensif"
    QString status;
    QString createdAt;
    QList<BankStatementFile> files;
    QStringList absent; // keys the list leaves out, for replies that lack them
    // When it was handed in for analysis (seconds since the epoch) on a paced
    // backend; 0 keeps its status as set (AnalysisPace).
    qint64 submittedAt = 0;
};

// What the bank-statement backend holds. failUploadAt > 0 makes the upload that many
// uploads later answer 500 once (1 = the next one), so a test can break the n-th file.
struct BankStatementState
{
    QList<BankStatementSession> sessions;
    QStringList bankNames;
    int failUploadAt = 0;
    // A session handed in for analysis moves on with the clock (the demo's);
    // otherwise it stays where the last call put it, as the tests set it.
    bool paced = false;
    // Esensial: generate-session opens the session but its payload names none.
    bool sessionWithoutId = false;

    // Komprehensif uploads, counted like failUploadAt (1 = the next one), each firing once:
    // refuseKomprehensifUploadAt answers that upload 500 before it opens or joins a session;
    // komprehensifNoSessionAt accepts it but leaves "bankStatementId" out of its reply.
    // A refused process call and slow uploads are the routes' failure switches.
    int refuseKomprehensifUploadAt = 0;
    int komprehensifNoSessionAt = 0;
};

/*
 * The sessions the bank-statement backend starts with, for one bank: one in
 * every status code, one in a code no list knows, one without a package, one
 * with an unknown package, and one of 14 files whose first page holds files
 * lacking a bank name, a remark and a name.
 */
namespace BankStatementSamples {

// The session of 14 files.
QString manyFilesId();

BankStatementState standard(const QString &bizId, const QString &userId, const QString &userName);

} // namespace BankStatementSamples
