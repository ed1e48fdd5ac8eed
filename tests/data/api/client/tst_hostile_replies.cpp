#include "data/api/client/api_transfer_timeout.h"
#include "data/api/client/bounded_reply_body.h"
#include "data/api/repository/id_verification_repository.h"
#include "data/api/repository/reply_decoding.h"
#include "support/backend_test_environment.h"
#include "system/services/api_response_rules.h"
#include "system/services/app_local_storage.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// The most the process may grow while it refuses an answer.
constexpr qint64 kGrowthBudgetKb = 50 * 1024;

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"), -1 when unreadable.
qint64 statusKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The growth of the peak RSS over the RSS when it was made; -1 where the
// kernel does not let the peak be reset.
class PeakGrowth
{
public:
    PeakGrowth()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        m_reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
        m_baselineKb = statusKb("VmRSS:");
    }
    qint64 kb() const { return m_reset ? statusKb("VmHWM:") - m_baselineKb : -1; }

private:
    bool m_reset = false;
    qint64 m_baselineKb = 0;
};

} // namespace

/*
 * Answers no real server sends, through the real clients against the
 * substitute backend: a list without end, one announced far past any list,
 * a file without end, an empty file. Each is refused as an unreadable answer
 * while the process stays within a few tens of megabytes of where it was.
 */
class TestHostileReplies : public BackendTestCase
{
    Q_OBJECT

public:
    // How an answer is refused: past the client's limit, past Qt's limit of
    // a compressed body's inflation or the client's, or read and found no list.
    enum class Refusal { tooLarge, tooLargeOrInflated, unreadable };

    IdVerificationRepository m_repository;
    ServiceCredentials m_credentials;
    QString m_bizId;

    void prepare() override
    {
        env().signIn(env().admin());
        m_bizId = backend().withData([](const SampleData &data) { return data.bank.bizId; });
        const QString appId = backend().withData([](const SampleData &data) {
            return data.appByCode(QStringLiteral("VERIFIKASI_KTP"))->appId;
        });
        store().saveAppIdByCode(QStringLiteral("VERIFIKASI_KTP"), appId);
        const std::optional<ServiceCredentials> credentials = QCoro::waitFor(
            ServiceCredentialStep::obtain(CredentialRequest(CredentialService::verifikasiKtp)));
        QVERIFY(credentials);
        m_credentials = *credentials;
    }

    ApiResult<IdVerificationActivityListResponse> loadList()
    {
        const std::optional<QString> noSearch;
        return QCoro::waitFor(m_repository.getIdVerificationActivityList(
            m_credentials, m_bizId, QStringLiteral("DESC"), 1, noSearch));
    }

    // The downloads kept on disk now, by name.
    static QStringList keptDownloads()
    {
        return QDir::temp().entryList({QStringLiteral("talvyn-download-*")}, QDir::Files);
    }

    ByteDownloadReply download()
    {
        const QStringList ids{QStringLiteral("1")};
        return QCoro::waitFor(m_repository.downloadBulkResult(m_credentials, m_bizId, ids));
    }

private Q_SLOTS:
    void aListPastItsLimitIsRefused_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("endless") << FailureSwitch::endless() << Refusal::tooLarge;
        // Compressed: the limit counts the inflated bytes. Qt's own check of
        // the inflation ratio may refuse it first, when much arrives at once;
        // Qt then reports the error but does not end the reply.
        QTest::newRow("endless, compressed")
            << FailureSwitch::endless(200, "{\"data\":[1", ",1", "application/json")
            << Refusal::tooLargeOrInflated;
        QTest::newRow("announced past the limit")
            << FailureSwitch::huge(ReplyLimits::kDataBytes + 1) << Refusal::tooLarge;
        // At the limit it is read (and is no list).
        QTest::newRow("at the limit")
            << FailureSwitch::huge(ReplyLimits::kDataBytes) << Refusal::unreadable;
    }
    void aListPastItsLimitIsRefused()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(Refusal, refusal);
        backend().switches().set("GET", "/identity-verification/list", failure);
        // Each ends by the client's own limits, never by the no-progress
        // limit: that is off, so a reply left running fails the test.
        const int stallLimitMs = ApiTransferTimeout::get();
        ApiTransferTimeout::set(0);
        const auto restore = qScopeGuard([stallLimitMs] { ApiTransferTimeout::set(stallLimitMs); });
        const PeakGrowth growth;
        const ApiResult<IdVerificationActivityListResponse> result = loadList();
        QVERIFY(!result.ok());
        QCOMPARE(result.failure.kind, ApiFailure::Kind::unreadable);
        if (refusal != Refusal::tooLargeOrInflated)
            QCOMPARE(result.failure.tooLarge, refusal == Refusal::tooLarge);
        if (refusal != Refusal::unreadable && growth.kb() >= 0)
            QVERIFY2(growth.kb() < kGrowthBudgetKb, qPrintable(QString::number(growth.kb())));

        // The next load is as usual.
        QVERIFY(loadList().ok());
    }

    // A list far longer than a page, but within the limit, is read whole
    // (away from the window) and gives every row.
    void aLongListWithinTheLimitIsRead()
    {
        QByteArray rows;
        const int count = 5000;
        for (int i = 0; i < count; ++i) {
            rows +=
                QStringLiteral(R"({"noRef":"REF-%1","noKtp":"3171%2","namaLengkap":"Warga %1",)"
                               R"("tglLahir":"1990-01-01","waktuPengajuan":"2026-12-01 08:00:00",)"
                               R"("status":1},)")
                    .arg(i)
                    .arg(i, 12, 10, QLatin1Char('0'))
                    .toUtf8();
        }
        rows.chop(1);
        const QByteArray body = R"({"status":"ok","message":"ok","payload":{"page":1,"pageSize":)" +
                                QByteArray::number(count) + R"(,"total":)" +
                                QByteArray::number(count) + R"(,"data":[)" + rows + "]}}";
        QVERIFY(body.size() > 512 * 1024 && body.size() < ReplyLimits::kDataBytes);
        backend().switches().set("GET",
                                 "/identity-verification/list",
                                 FailureSwitch::cannedBody(200, body, FailureSwitch::kPlainJson));
        const ApiResult<IdVerificationActivityListResponse> result = loadList();
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.value->payload->data.size(), count);
        QCOMPARE(result.value->payload->data.last().noRef, QStringLiteral("REF-%1").arg(count - 1));
    }

    // The models of an answer the client read as JSON away from the window
    // (a large one) are made away from it too; a small answer's at once.
    void aLargeAnswerIsMadeModelsAway_data()
    {
        QTest::addColumn<bool>("large");
        QTest::newRow("small") << false;
        QTest::newRow("large") << true;
    }
    void aLargeAnswerIsMadeModelsAway()
    {
        QFETCH(bool, large);
        ApiReply reply;
        reply.ok = true;
        reply.response = HttpResponse{};
        reply.response->statusCode = 200;
        reply.response->body = R"({"rows":[1,2,3]})";
        if (large)
            reply.response->parsed =
                std::make_shared<const ParsedJson>(ParsedJson::of(reply.response->body));
        QThread *madeOn = nullptr;
        const auto decode = [&madeOn](const ApiReply &answer) {
            madeOn = QThread::currentThread();
            return answer.response->json().document.object().value("rows").toArray().size();
        };
        const qsizetype rows = QCoro::waitFor(ReplyDecoding::away(reply, decode));
        QCOMPARE(rows, 3);
        QVERIFY(madeOn);
        QCOMPARE(madeOn == QThread::currentThread(), !large);
    }

    void aDownloadPastItsLimitOrEmptyIsRefused_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("error");      // how the failure's text begins
        QTest::addColumn<QString>("messageKey"); // what the user is told
        const QByteArray pdf = "%PDF-1.7\n";
        QTest::newRow("endless") << FailureSwitch::endless(200, pdf, "0", "application/pdf")
                                 << ApiReply::kTooLarge << "reply_too_large";
        QTest::newRow("announced past the limit")
            << FailureSwitch::huge(
                   ReplyLimits::kDownloadBytes + 1, 200, pdf, "0", "application/pdf")
            << ApiReply::kTooLarge << "reply_too_large";
        QTest::newRow("empty") << FailureSwitch::cannedBody(200, {}, "application/pdf")
                               << ApiReply::kEmptyDownload << "download_empty";
    }
    void aDownloadPastItsLimitOrEmptyIsRefused()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, error);
        QFETCH(QString, messageKey);
        backend().switches().set("POST", "/identity-verification/pdf-summary/by-ids", failure);
        const qint64 beforeKb = statusKb("VmRSS:");
        const ByteDownloadReply result = download();
        QVERIFY(!result.reply.ok);
        QVERIFY(!result.download);
        QVERIFY2(result.reply.errorText.startsWith(error), qPrintable(result.reply.errorText));
        // The cause the user is told (failureText reads these).
        const ApiFailure why = ApiFailure::of(result.reply);
        QCOMPARE(why.kind, ApiFailure::Kind::unreadable);
        QCOMPARE(why.tooLarge, messageKey == QLatin1String("reply_too_large"));
        QCOMPARE(why.emptyFile, messageKey == QLatin1String("download_empty"));
        // Its memory is the bench's to measure: over loopback Qt's network
        // thread can take in far more than its read buffer before the reader
        // gets its turn, and what the heap keeps of it afterwards varies.
        qDebug("RSS grown by %lld kB", statusKb("VmRSS:") - beforeKb);
    }

    // A file past the first megabyte goes to disk while it arrives and stays
    // there, in a file only this user may read that goes with the last copy
    // of the body; read back, it is whole.
    void aLargeDownloadArrivesWhole()
    {
        constexpr qint64 kSize = 5 * 1024 * 1024 + 7;
        const QByteArray pdf = "%PDF-1.7\n";
        // A temporary folder of this test's own: copies of it running beside
        // it keep files of the same size in the shared one.
        QTemporaryDir ownTemp;
        QVERIFY(ownTemp.isValid());
        const QByteArray sharedTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(ownTemp.path()));
        const auto restore = qScopeGuard([&sharedTemp] {
            if (sharedTemp.isEmpty())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", sharedTemp);
        });
        backend().switches().set("POST",
                                 "/identity-verification/pdf-summary/by-ids",
                                 FailureSwitch::huge(kSize, 200, pdf, "0123456789abcdef"));
        const QStringList keptBefore = keptDownloads();
        std::optional<ByteDownloadReply> result = download();
        QVERIFY2(result->reply.ok, qPrintable(result->reply.errorText));
        QVERIFY(result->download);
        std::optional<DownloadedBody> body = result->download->data;
        QVERIFY(body->isInFile());
        QCOMPARE(body->size(), kSize);
        QCOMPARE(body->head(pdf.size()), pdf);
        // Its file: new, of its size.
        QString kept;
        for (const QString &name : keptDownloads()) {
            if (!keptBefore.contains(name) && QFileInfo(QDir::temp(), name).size() == kSize)
                kept = QDir::temp().filePath(name);
        }
        QVERIFY(!kept.isEmpty());
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(kept) & others, QFile::Permissions());
        const QByteArray bytes = body->readAll();
        QCOMPARE(bytes.size(), kSize);
        QVERIFY(bytes.startsWith(pdf));
        QCOMPARE(bytes.mid(pdf.size(), 32), QByteArray("0123456789abcdef0123456789abcdef"));
        QCOMPARE(bytes.mid(pdf.size() + 3 * 64 * 1024, 16), QByteArray("0123456789abcdef"));
        // Every copy shares the one file, which goes with the last of them.
        result.reset();
        QVERIFY(QFile::exists(kept));
        body.reset();
        QVERIFY(!QFile::exists(kept));
    }
};

QTEST_GUILESS_MAIN(TestHostileReplies)
#include "tst_hostile_replies.moc"
