#include "data/api/client/api_client_talvyn_connect_pefindo.h"
#include "data/api/client/api_client_talvyn_connect_slik.h"
#include "data/api/client/api_transfer_timeout.h"
#include "data/api/client/no_answer_reason.h"
#include "support/client_test_environment.h"
#include "support/local_http_server.h"
#include "support/manual_timers.h"
#include "support/tls_test_server.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>
#include <QTest>

#include <memory>
#include <optional>

Q_DECLARE_METATYPE(TestCertificates::Server)

namespace {

const HeaderList kServiceHeaders{{QStringLiteral("tc-x-signature"), QStringLiteral("sig-1")}};

// A sparse file: no disk traffic to make, every byte still read and sent.
bool makeFile(QTemporaryFile &file, qint64 size)
{
    return file.open() && file.resize(size) && file.flush();
}

MultipartForm reportForm(const QString &path)
{
    MultipartForm form;
    form.addText(QStringLiteral("pdfPassword"), QStringLiteral("pw"));
    form.addFile(QStringLiteral("file"),
                 path,
                 QStringLiteral("report.pdf"),
                 QStringLiteral("application/pdf"));
    return form;
}

// One upload's progress and reply. Shared with the coroutine, so that a test
// that fails while the upload runs leaves nothing dangling behind.
struct Upload
{
    qint64 sent = 0;
    qint64 total = -1;
    std::optional<ApiReply> reply;
};

QCoro::Task<> startUpload(std::shared_ptr<Upload> upload, QString filePath)
{
    // Named arguments: g++ 12 mishandles temporaries and defaults in a co_await.
    const QString path = QStringLiteral("/pefindo/upload");
    const MultipartForm form = reportForm(filePath);
    const SendProgress progress = [upload](qint64 sent, qint64 total) {
        upload->sent = sent;
        upload->total = total;
    };
    const QueryList query;
    ApiReply reply = co_await ApiClientTalvynConnectPefindo::instance().post(
        path, kServiceHeaders, form, progress, query);
    upload->reply = std::move(reply);
}

// Lets posted events run (a reply's end reaches its awaiter that way); no time passes.
void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

} // namespace

/*
 * The clients over TLS against a loopback server whose certificates are made at
 * test time; only this program trusts their authority.
 */
class TestApiClientTls : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestCertificates> m_certificates;
    std::unique_ptr<TlsTestServer> m_server;
    std::unique_ptr<ClientTestEnvironment> m_env;

    // The server again with another certificate, at the same address; open
    // connections go, so the next request shakes hands anew.
    void serveWith(TestCertificates::Server certificate)
    {
        const QString base = m_server->baseUrl();
        const quint16 port = QUrl(base).port();
        m_server = std::make_unique<TlsTestServer>(m_certificates->certificateFile(certificate),
                                                   m_certificates->keyFile());
        QVERIFY(m_server->listen(port));
        // A connection to the server replaced here is not the new server's:
        // a submission, which goes out once, must not meet it.
        ApiClientTalvynConnectSlik::instance().closeIdleConnections();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_certificates = std::make_unique<TestCertificates>();
        QVERIFY2(m_certificates->isReady(), qPrintable(m_certificates->error()));
        m_certificates->trustInThisProcess();
        m_server = std::make_unique<TlsTestServer>(
            m_certificates->certificateFile(TestCertificates::Server::Valid),
            m_certificates->keyFile());
        QVERIFY(m_server->listen());
        m_env = std::make_unique<ClientTestEnvironment>(m_server->baseUrl());
    }
    void cleanupTestCase()
    {
        m_env.reset();
        m_server.reset();
    }
    void init()
    {
        serveWith(TestCertificates::Server::Valid);
        ApiTransferTimeout::set(ApiTransferTimeout::kDefaultMs);
    }

    // The request fails before anything is sent, and says why.
    void certificates_data()
    {
        QTest::addColumn<TestCertificates::Server>("certificate");
        QTest::addColumn<QString>("reason"); // empty: the request succeeds
        QTest::newRow("trusted, valid, this host") << TestCertificates::Server::Valid << QString();
        QTest::newRow("from another authority")
            << TestCertificates::Server::OtherAuthority << QStringLiteral("issuer certificate");
        QTest::newRow("expired") << TestCertificates::Server::Expired
                                 << QStringLiteral("certificate has expired");
        QTest::newRow("for another host name")
            << TestCertificates::Server::OtherHost << QStringLiteral("host name did not match");
    }
    void certificates()
    {
        QFETCH(TestCertificates::Server, certificate);
        QFETCH(QString, reason);
        serveWith(certificate);
        const QJsonObject data{{QStringLiteral("k"), QStringLiteral("v")}};
        const ApiReply reply = QCoro::waitFor(ApiClientTalvynConnectSlik::instance().post(
            QStringLiteral("/upload"), kServiceHeaders, data));
        QCOMPARE(reply.ok, reason.isEmpty());
        QCOMPARE(m_server->requestsCompleted(), reason.isEmpty() ? 1 : 0);
        QCOMPARE(noAnswerReasonOf(reply),
                 reason.isEmpty() ? NoAnswerReason::none : NoAnswerReason::certificate);
        // A cause of its own, told as such: nothing was sent, so nothing may
        // have arrived.
        const ApiFailure why = ApiFailure::of(reply);
        QCOMPARE(why.untrustedCertificate, !reason.isEmpty());
        QVERIFY(!why.mayHaveArrived);
        if (!reason.isEmpty()) {
            QVERIFY2(reply.errorText.startsWith(QStringLiteral("TLS handshake failed")),
                     qPrintable(reply.errorText));
            QVERIFY2(reply.errorText.contains(reason, Qt::CaseInsensitive),
                     qPrintable(reply.errorText));
        }
    }

    // The progress a caller sees never runs ahead of what the server has read by
    // more than the buffers between them (the kernel's on both sides, Qt's own).
    void uploadProgressFollowsWhatTheServerRead()
    {
        constexpr qint64 kFileSize = 32 * 1024 * 1024;
        constexpr qint64 kSlack = 6 * 1024 * 1024;
        QTemporaryFile file;
        QVERIFY(makeFile(file, kFileSize));
        m_server->setReadLimit(32 * 1024);
        qint64 worstLead = 0;
        qint64 lastSent = 0;
        // Qt reports upload progress at most every 100 ms, so the count depends on
        // the machine's speed; what matters is that reports come along the way.
        int reportsBeforeHalf = 0;
        const ApiReply reply = QCoro::waitFor(ApiClientTalvynConnectPefindo::instance().post(
            QStringLiteral("/pefindo/upload"),
            kServiceHeaders,
            reportForm(file.fileName()),
            [&](qint64 sent, qint64) {
                worstLead = std::max(worstLead, sent - m_server->bodyBytesRead());
                QVERIFY(sent >= lastSent);
                lastSent = sent;
                if (m_server->bodyBytesRead() < kFileSize / 2)
                    ++reportsBeforeHalf;
            }));
        QVERIFY2(reply.ok, qPrintable(reply.errorText));
        QVERIFY(reply.text().contains(QString::number(m_server->bodyBytesRead())));
        QVERIFY(m_server->bodyBytesRead() > kFileSize);
        QCOMPARE(lastSent, m_server->bodyBytesRead());
        QVERIFY(reportsBeforeHalf > 0);
        qInfo("progress ran ahead of the server by %lld KiB at most", worstLead / 1024);
        QVERIFY2(worstLead <= kSlack, qPrintable(QString::number(worstLead)));
    }

    void redirectToHttpIsRefused()
    {
        LocalHttpServer plain;
        m_server->setAnswer(TlsTestServer::Answer::RedirectToHttp);
        m_server->setRedirectTarget(plain.origin() + QStringLiteral("/landing"));
        const ApiReply reply = QCoro::waitFor(ApiClientTalvynConnectSlik::instance().post(
            QStringLiteral("/moved"), kServiceHeaders, QJsonObject{{"k", "v"}}));
        QVERIFY(!reply.ok);
        QVERIFY2(reply.errorText.contains(QStringLiteral("redirect refused")),
                 qPrintable(reply.errorText));
        QCOMPARE(plain.requests().size(), 0);
    }

    // A server that reads the whole body and never answers: the request fails once
    // nothing has moved for the limit, on the timer seam's clock, not before.
    void stalledUploadFails()
    {
        constexpr int kLimitMs = 4000;
        ManualTimers timers;
        ApiTransferTimeout::set(kLimitMs);
        m_server->setAnswer(TlsTestServer::Answer::Never);
        QTemporaryFile file;
        QVERIFY(makeFile(file, 3 * 1024 * 1024));
        const auto upload = std::make_shared<Upload>();
        QCoro::Task<> task = startUpload(upload, file.fileName());
        QTRY_COMPARE(upload->sent, upload->total);
        QTRY_COMPARE(m_server->bodyBytesRead(), upload->total);

        // Progress until the body was sent, then nothing for just under the limit.
        timers.advance(kLimitMs);
        settle();
        QVERIFY(!upload->reply);
        timers.advance(kLimitMs / 4);
        QTRY_VERIFY(upload->reply.has_value());
        QVERIFY(!upload->reply->ok);
        QVERIFY2(upload->reply->errorText.contains(QStringLiteral("transfer stalled")),
                 qPrintable(upload->reply->errorText));
        QCOMPARE(noAnswerReasonOf(*upload->reply), NoAnswerReason::timedOut);
    }

    // Bytes trickling in keep a slow transfer alive past the limit.
    void progressKeepsASlowUploadAlive()
    {
        constexpr int kLimitMs = 4000;
        ManualTimers timers;
        ApiTransferTimeout::set(kLimitMs);
        m_server->setReadLimit(-1);
        QTemporaryFile file;
        QVERIFY(makeFile(file, 24 * 1024 * 1024));
        const auto upload = std::make_shared<Upload>();
        QCoro::Task<> task = startUpload(upload, file.fileName());
        QTRY_VERIFY(upload->sent > 0);
        // Six times the limit in all, with some progress in every stretch of 3/4 of it.
        for (int step = 0; step < 8; ++step) {
            // The client writes again once its socket has room, which may take a few reads.
            const qint64 before = upload->sent;
            QTRY_VERIFY((m_server->readNow(256 * 1024), upload->sent > before));
            timers.advance(kLimitMs * 3 / 4);
            settle();
            QVERIFY2(!upload->reply, qPrintable(upload->reply ? upload->reply->errorText : ""));
        }
        m_server->setReadLimit(0);
        m_server->readNow(std::numeric_limits<qint64>::max());
        QTRY_VERIFY_WITH_TIMEOUT(upload->reply.has_value(), 30000);
        QVERIFY2(upload->reply->ok, qPrintable(upload->reply->errorText));
    }
};

QTEST_GUILESS_MAIN(TestApiClientTls)
#include "tst_api_client_tls.moc"
