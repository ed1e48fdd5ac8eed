/*
 * Drives MultipartUpload over real loopback sockets and checks both directions: the bytes it sends
 * and how it reads what comes back. A small TCP server records the raw request and writes a canned
 * answer, so a case can send malformed or cut-off replies that an ordinary HTTP server would not
 * produce. The upload helper blocks until one upload ends and returns its result; most cases build
 * a server, call the helper and compare. The uploaded file is written once before the first test
 * and shared by path.
 */
#include "data/api/client/multipart_upload.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTest>

#include <memory>
#include <tuple>

namespace {

// The longest wait for one finished signal, in milliseconds. It is a ceiling and not a delay: a
// wait ends as soon as the signal arrives.
constexpr int kWaitMs = 20000;

// A loopback server for one connection: it keeps every byte it gets and
// writes its canned answer once the whole request is in (or at once, before
// reading any of the body), then closes or keeps the connection as told.
class RawServer : public QObject
{
public:
    enum class When { afterRequest, atOnce };

    // Listens before the constructor returns, so url() already has a port to hand out. The reply,
    // the moment it is sent and the closing are independent, which lets a test end a body by its
    // length with the connection left open, or by closing it.
    RawServer(QByteArray reply, When when, bool closeAfter)
        : m_answer(std::move(reply))
        , m_when(when)
        , m_closeAfter(closeAfter)
    {
        // With no port given, the system picks a free one. QVERIFY returns from the constructor on
        // failure, so a failed listen installs no connection handler.
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            m_socket = m_server.nextPendingConnection();
            connect(m_socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(); });
            // Here the answer goes out on connecting, before a byte of the request is read.
            // m_answered is then set, so later data is recorded without a second answer.
            if (m_when == When::atOnce)
                sendAnswer();
        });
    }

    // The default target has a query, so a check of the request line covers path and query
    // together.
    QUrl url(const QString &path = QStringLiteral("/upload?x=1")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    const QByteArray &received() const { return m_received; }
    // Returns what follows the first blank line; the 4 skips that CR LF CR LF. Without a complete
    // head the result is empty.
    QByteArray receivedBody() const
    {
        const qsizetype end = m_received.indexOf("\r\n\r\n");
        return end < 0 ? QByteArray() : m_received.mid(end + 4);
    }

private:
    // A request arrives in pieces of no fixed size, so the bytes are gathered and the test for
    // completeness runs again on each arrival. The m_answered check keeps bytes after the answer
    // from triggering another one.
    void onReadyRead()
    {
        m_received += m_socket->readAll();
        if (m_when == When::afterRequest && !m_answered && requestComplete())
            sendAnswer();
    }

    // The request is complete once the bytes after the head reach the announced length. With the
    // blank line at offset 100, a Content-Length of 50 and 154 bytes received, 154 - 100 - 4 = 50
    // and the answer may go. A request without a Content-Length never counts as complete and gets
    // no answer in afterRequest mode.
    bool requestComplete() const
    {
        const qsizetype end = m_received.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        static const QRegularExpression length(QStringLiteral("(?i)content-length: *(\\d+)"));
        const auto match = length.match(QString::fromLatin1(m_received.left(end)));
        return match.hasMatch() && m_received.size() - end - 4 >= match.captured(1).toLongLong();
    }

    // disconnectFromHost() closes after the written bytes have gone out, so the client still gets
    // the whole answer. With an empty answer this is a plain close.
    void sendAnswer()
    {
        m_answered = true;
        m_socket->write(m_answer);
        if (m_closeAfter)
            m_socket->disconnectFromHost();
    }

    QTcpServer m_server;
    // The socket belongs to m_server; the QPointer turns null if it is deleted.
    QPointer<QTcpSocket> m_socket;
    QByteArray m_answer;
    When m_when;
    bool m_closeAfter;
    bool m_answered = false;
    QByteArray m_received;
};

// Picks the awkward inputs for the writer: a text value with quotes, a file name with a line break
// that must not split the part's header, and a second file with no type, for which
// application/octet-stream is expected.
MultipartForm formWithFile(const QString &path)
{
    MultipartForm form;
    form.addText(QStringLiteral("pdfPassword"), QStringLiteral("rahasia \"1\""));
    form.addFile(QStringLiteral("file"),
                 path,
                 QStringLiteral("laporan\r\n.pdf"),
                 QStringLiteral("application/pdf"));
    form.addFile(QStringLiteral("other"), path, QStringLiteral("b.bin"));
    return form;
}

// Runs one upload to completion.
MultipartUpload::Result upload(const QUrl &url,
                               const MultipartForm &form,
                               const HeaderList &headers = {},
                               SendProgress progress = {})
{
    MultipartUpload upload;
    // The spy exists before start(), so a signal sent during start() is not missed.
    QSignalSpy finished(&upload, &MultipartUpload::finished);
    QString error;
    // When start() refuses, no finished signal is awaited; its message travels in errorString and
    // the other fields keep their defaults.
    if (!upload.start("POST", url, headers, form, std::move(progress), &error)) {
        MultipartUpload::Result failed;
        failed.errorString = error;
        return failed;
    }
    // If the upload already ended inside start(), waiting would look for a further signal and run
    // into the timeout.
    if (!upload.isFinished())
        finished.wait(kWaitMs);
    return upload.result();
}

// Takes the boundary from the request with or without quotes, ending at a quote or a CR. Latin-1
// maps each byte to one character, so the binary body survives the conversion.
QByteArray boundaryOf(const QByteArray &request)
{
    static const QRegularExpression boundary(QStringLiteral("boundary=\"?([^\"\\r]+)"));
    return boundary.match(QString::fromLatin1(request)).captured(1).toLatin1();
}

} // namespace

class TestMultipartUpload : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryFile> m_file;

private Q_SLOTS:
    void initTestCase()
    {
        m_file = std::make_unique<QTemporaryFile>();
        QVERIFY(m_file->open());
        // Over a few read blocks, with a byte pattern that shows a lost or moved block.
        QByteArray block(256 * 1024, Qt::Uninitialized);
        // Byte j of block i is (31i + j) mod 251, so the blocks start with 0, 31, 62 and so on. As
        // 251 is prime, the 13 blocks all start differently and a swapped pair shows.
        for (int i = 0; i < 13; ++i) {
            for (qsizetype j = 0; j < block.size(); ++j)
                block[j] = char((i * 31 + j) % 251);
            m_file->write(block);
        }
        // Four more bytes make the size 13 * 262144 + 4 = 3407876, so the file does not end on a
        // 256 KiB edge. The flush matters because the uploads open the file by name and must find
        // the bytes on disk.
        m_file->write("tail");
        m_file->flush();
    }

    // The body is the one Qt's multipart writer sends, byte for byte but for
    // the random boundary; the head announces its exact length.
    void bodyMatchesQtsWriter()
    {
        const MultipartForm form = formWithFile(m_file->fileName());
        const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
        RawServer ours(answer, RawServer::When::afterRequest, false);
        // The caller's own Content-Type is passed on purpose: it has no boundary and must give way
        // to the form's. The empty X-Empty value must still produce a header line.
        const MultipartUpload::Result result =
            upload(ours.url(),
                   form,
                   {{QStringLiteral("Authorization"), QStringLiteral("Bearer t")},
                    {QStringLiteral("X-Empty"), QString()},
                    {QStringLiteral("Content-Type"), QStringLiteral("multipart/form-data")}});
        QCOMPARE(result.status, 200);

        RawServer qts(answer, RawServer::When::afterRequest, false);
        QNetworkAccessManager nam;
        auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart text;
        text.setRawHeader("Content-Disposition", "form-data; name=\"pdfPassword\"");
        text.setBody("rahasia \"1\"");
        multipart->append(text);
        for (const auto &[name, fileName, type] :
             {std::tuple{"file", "laporan%0D%0A.pdf", "application/pdf"},
              std::tuple{"other", "b.bin", "application/octet-stream"}}) {
            QHttpPart part;
            // setBodyDevice() does not take ownership, and the file has to stay open until the
            // body is sent, so it is parented to the multipart.
            auto *file = new QFile(m_file->fileName(), multipart);
            QVERIFY(file->open(QIODevice::ReadOnly));
            part.setRawHeader("Content-Type", type);
            part.setRawHeader("Content-Disposition",
                              QByteArray("form-data; name=\"") + name + "\"; filename=\"" +
                                  fileName + '"');
            part.setBodyDevice(file);
            multipart->append(part);
        }
        QNetworkReply *reply = nam.post(QNetworkRequest(qts.url()), multipart);
        // Qt does not own the multipart handed to post(). Under the reply it lives as long as the
        // transfer, and deleting the reply frees it with its files.
        multipart->setParent(reply);
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(kWaitMs));
        delete reply;

        QByteArray expected = qts.receivedBody();
        expected.replace(boundaryOf(qts.received()), "B");
        QByteArray body = ours.receivedBody();
        // The size is taken before the boundary is replaced by "B", because Content-Length counts
        // the real boundary.
        const qsizetype sent = body.size();
        body.replace(boundaryOf(ours.received()), "B");
        QCOMPARE(body.size(), expected.size());
        QVERIFY(body == expected);

        // The + 2 keeps the CR LF of the last header line, so the "\r\nName: value\r\n" patterns
        // match in last place too.
        const QByteArray head = ours.received().left(ours.received().indexOf("\r\n\r\n") + 2);
        QVERIFY2(head.startsWith("POST /upload?x=1 HTTP/1.1\r\n"), head.constData());
        QVERIFY(head.contains("\r\nHost: 127.0.0.1:"));
        QVERIFY(head.contains("\r\nAuthorization: Bearer t\r\n"));
        QVERIFY(head.contains("\r\nX-Empty: \r\n"));
        QVERIFY(head.contains("\r\nContent-Length: " + QByteArray::number(sent) + "\r\n"));
        // One content type, the form's with its boundary.
        QCOMPARE(head.count("Content-Type"), 1);
        QVERIFY(head.contains("Content-Type: multipart/form-data; boundary=\""));
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("closeAfter");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QNetworkReply::NetworkError>("error");
        const auto none = QNetworkReply::NoError;
        // The connection stays open, so the length must end the body. X-A and x-a are one field,
        // joined as "1, 2".
        QTest::newRow("by length, repeated fields joined")
            << QByteArray("HTTP/1.1 201 Created\r\nX-A: 1\r\nContent-Length: 5\r\nx-a: 2\r\n\r\n"
                          "hello")
            << false << 201 << QByteArray("hello") << none;
        // The sizes are 5 and 6, giving "hello" and " world"; ";x=y" belongs to neither the size
        // nor the data, and the trailer stays out of the body.
        QTest::newRow("chunked, with an extension and a trailer")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "5;x=y\r\nhello\r\n6\r\n world\r\n0\r\nTrailer: t\r\n\r\n")
            << false << 200 << QByteArray("hello world") << none;
        // With neither a length nor chunks, the close marks a regular end. Status 500 is a result
        // and not a network error.
        QTest::newRow("until the connection closes")
            << QByteArray("HTTP/1.0 500 Server Error\r\n\r\nto the end") << true << 500
            << QByteArray("to the end") << none;
        // The 100 must be skipped. A 204 has no body, so the upload ends at its blank line
        // although the connection stays open.
        QTest::newRow("an interim answer first")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 204 No Content\r\n\r\n") << false
            << 204 << QByteArray() << none;
        QTest::newRow("closed without an answer")
            << QByteArray() << true << 0 << QByteArray() << QNetworkReply::RemoteHostClosedError;
        // Three of ten announced bytes arrive: the status and the partial body are kept beside the
        // error.
        QTest::newRow("closed inside the body")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc") << true << 200
            << QByteArray("abc") << QNetworkReply::RemoteHostClosedError;
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-x\r\n\r\n") << false << 0 << QByteArray()
                                  << QNetworkReply::ProtocolFailure;
    }
    void answers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, closeAfter);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QNetworkReply::NetworkError, error);
        RawServer server(answer, RawServer::When::afterRequest, closeAfter);
        const MultipartUpload::Result result =
            upload(server.url(), formWithFile(m_file->fileName()));
        QCOMPARE(result.error, error);
        QCOMPARE(result.status, status);
        QCOMPARE(result.body, body);
        // Three header lines were sent and two entries remain, the joined one under the spelling
        // that came first.
        if (QByteArray(QTest::currentDataTag()).startsWith("by length")) {
            QCOMPARE(result.reason, QByteArray("Created"));
            QCOMPARE(result.headers.size(), 2);
            QCOMPARE(result.headers.first(), std::pair(QByteArray("X-A"), QByteArray("1, 2")));
        }
    }

    // A server that refuses the upload answers before reading it: the answer
    // ends the upload, and the progress stops short of the total.
    void earlyAnswerEndsTheUpload()
    {
        RawServer server("HTTP/1.1 413 Payload Too Large\r\nContent-Length: 4\r\n\r\nbig!",
                         RawServer::When::atOnce,
                         false);
        qint64 lastSent = 0;
        qint64 total = 0;
        const MultipartUpload::Result result =
            upload(server.url(), formWithFile(m_file->fileName()), {}, [&](qint64 s, qint64 t) {
                lastSent = s;
                total = t;
            });
        QCOMPARE(result.error, QNetworkReply::NoError);
        QCOMPARE(result.status, 413);
        QCOMPARE(result.body, QByteArray("big!"));
        // The answer may win before any progress is reported, which leaves both values at 0.
        QVERIFY(total == 0 || lastSent <= total);
    }

    void refusedConnectionIsAnError()
    {
        // Relies on nothing listening on loopback port 1. Status 0 means that no answer was read.
        const MultipartUpload::Result result = upload(
            QUrl(QStringLiteral("http://127.0.0.1:1/upload")), formWithFile(m_file->fileName()));
        QCOMPARE(result.status, 0);
        QCOMPARE(result.error, QNetworkReply::ConnectionRefusedError);
    }

    void missingFileSendsNothing()
    {
        RawServer server("HTTP/1.1 200 OK\r\n\r\n", RawServer::When::afterRequest, true);
        MultipartForm form;
        form.addFile(QStringLiteral("file"),
                     QStringLiteral("/nonexistent/report.pdf"),
                     QStringLiteral("report.pdf"));
        MultipartUpload upload;
        QString error;
        // The missing file is reported by start() itself, and the message carries the form's file
        // name, not the local path.
        QVERIFY(!upload.start("POST", server.url(), {}, form, {}, &error));
        QCOMPARE(error, QStringLiteral("cannot open the file to upload: report.pdf"));
    }

    // Where a proxy applies, the caller keeps Qt's stack, which speaks to it;
    // loopback never goes through one, there as in Qt's stack. (The system's
    // proxy settings are set aside first: they are this machine's.)
    void onlyDirectConnections()
    {
        const QUrl remote(QStringLiteral("http://backend.example:8080/u"));
        const QUrl loopback(QStringLiteral("http://127.0.0.1:8080/u"));
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        QVERIFY(MultipartUpload::canSend(remote));
        QVERIFY(!MultipartUpload::canSend(QUrl(QStringLiteral("ftp://backend.example/u"))));
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 3128));
        // Both answers are stored and the process-wide proxy is reset before the checks, as a
        // failing QVERIFY returns at once and would leave the proxy set for later tests.
        const bool remoteViaProxy = MultipartUpload::canSend(remote);
        const bool loopbackViaProxy = MultipartUpload::canSend(loopback);
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        QVERIFY(!remoteViaProxy);
        QVERIFY(loopbackViaProxy);
    }
};

QTEST_GUILESS_MAIN(TestMultipartUpload)
#include "tst_multipart_upload.moc"
