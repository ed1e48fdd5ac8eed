#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

class QSslServer;
class QSslSocket;

/*
 * Certificates made at test time with the openssl command line, in a folder of
 * their own: a test authority, and server certificates for 127.0.0.1 and
 * localhost signed by it (valid, expired, for another host name) or by an
 * authority nobody trusts. The app never trusts the test authority by itself:
 * trustInThisProcess() adds it to Qt's default TLS configuration, which only a
 * test program calls.
 */
class TestCertificates
{
public:
    enum class Server { Valid, Expired, OtherHost, OtherAuthority };

    TestCertificates();
    bool isReady() const { return m_ready; }
    QString error() const { return m_error; }

    QString authorityFile() const;
    QString certificateFile(Server server) const;
    QString keyFile() const; // one key for every server certificate

    // Qt's default configuration with the test authority added to the system's.
    void trustInThisProcess() const;

private:
    bool run(const QStringList &arguments);
    bool signServer(const QString &name,
                    const QString &authority,
                    const QString &altNames,
                    const QStringList &validity);

    QTemporaryDir m_dir;
    QString m_error;
    bool m_ready = false;
};

/*
 * A loopback https server for client tests, on this thread: reads each request
 * whole (Content-Length bodies) and answers as told. It counts the body bytes
 * it has read, so a test can compare a client's reported progress with what
 * actually arrived; with a read limit it reads slowly, at most that many bytes
 * per turn of its pacing timer, and keeps Qt and the kernel from buffering much
 * more.
 */
class TlsTestServer : public QObject
{
    Q_OBJECT

public:
    enum class Answer {
        Ok,             // 200 with {"bytes": body bytes of this request}
        Never,          // reads the body, then keeps the connection open without a word
        RedirectToHttp, // 302 to redirectTarget
        Drip,           // 200 with a body of dripSize bytes, sent only as drip() says
    };

    explicit TlsTestServer(const QString &certificateFile,
                           const QString &keyFile,
                           QObject *parent = nullptr);
    ~TlsTestServer() override;

    bool listen(quint16 port = 0); // 0: a free port
    QString baseUrl() const;       // "https://127.0.0.1:<port>/"

    void setAnswer(Answer answer) { m_answer = answer; }
    void setRedirectTarget(const QString &url) { m_redirectTarget = url.toUtf8(); }
    void setDripSize(qint64 bytes) { m_dripSize = bytes; }
    // Bytes read per pacing turn (every millisecond); 0 reads as fast as data comes,
    // and a negative limit reads only when readNow() says.
    void setReadLimit(qint64 bytesPerTurn);
    // Reads up to that many body bytes that have arrived; gives how many it read.
    qint64 readNow(qint64 bytes);

    // Sends that many more bytes of the Drip answer's body.
    void drip(qint64 bytes);

    qint64 bodyBytesRead() const { return m_bodyBytes; }
    int requestsCompleted() const { return m_requests; }
    QByteArray lastRequestLine() const { return m_lastRequestLine; }

private:
    struct Connection
    {
        QPointer<QSslSocket> socket;
        QByteArray head;
        qint64 bodyLeft = -1; // -1 while reading the head
        qint64 bodyRead = 0;
        qint64 dripLeft = 0;
    };

    void accept();
    void readFrom(Connection &connection, qint64 budget);
    void pace();
    void answer(Connection &connection);

    QSslServer *m_server = nullptr;
    QList<Connection *> m_connections;
    QTimer m_pacing;
    Answer m_answer = Answer::Ok;
    QByteArray m_redirectTarget;
    qint64 m_dripSize = 0;
    qint64 m_readLimit = 0;
    qint64 m_bodyBytes = 0;
    int m_requests = 0;
    QByteArray m_lastRequestLine;
};
