/*
 * Creates short-lived certificates with the openssl command and runs an HTTPS server on loopback
 * that measures request bodies and answers in a chosen way. The certificates share one server key
 * and differ in validity, host name or signer, so a client can be tested against each kind of
 * mismatch. In the server, accepted sockets are read by one parser, which is driven by arriving
 * data, by a timer or by explicit calls, depending on the read limit. A complete request is
 * counted and answered at once, while a dripped response body is sent later on demand. Accepting
 * and pacing need a running Qt event loop.
 */
#include "tls_test_server.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

#include <sys/socket.h>

#include <algorithm>
#include <limits>

namespace {

// Enough for the server's side of loopback to hold little more than the pacing reads.
constexpr int kReceiveBufferBytes = 128 * 1024;

// Both authorities sign with this one configuration and database. All server certificates carry
// the same subject, which openssl would refuse the second time without unique_subject = no. The
// relative paths work because run() starts openssl inside the temporary folder.
const char kAuthorityConfig[] = R"([ca]
default_ca = test
[test]
database = index.txt
new_certs_dir = .
serial = serial
default_md = sha256
policy = any
unique_subject = no
email_in_dn = no
[any]
commonName = supplied
)";

// The section name must match the -extensions argument in signServer(). The alternative names are
// the part that varies, for example "DNS:backend.example" for the wrong host.
QByteArray serverExtensions(const QString &altNames)
{
    return "[server]\nbasicConstraints = CA:FALSE\n"
           "keyUsage = critical, digitalSignature, keyEncipherment\n"
           "extendedKeyUsage = serverAuth\nsubjectAltName = " +
           altNames.toUtf8() + "\n";
}

} // namespace

TestCertificates::TestCertificates()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    QFile config(m_dir.filePath(QStringLiteral("ca.cnf")));
    QFile index(m_dir.filePath(QStringLiteral("index.txt")));
    QFile serial(m_dir.filePath(QStringLiteral("serial")));
    if (!config.open(QIODevice::WriteOnly) || config.write(kAuthorityConfig) < 0 ||
        !index.open(QIODevice::WriteOnly) || !serial.open(QIODevice::WriteOnly) ||
        serial.write("1000\n") < 0) {
        m_error = QStringLiteral("cannot write the authority's files");
        return;
    }
    // Closing flushes the buffered text before openssl, a separate process, reads these files.
    // index.txt stays empty, which is how openssl expects a new database to start.
    config.close();
    index.close();
    serial.close();

    const QStringList ec{QStringLiteral("-newkey"),
                         QStringLiteral("ec"),
                         QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"),
                         QStringLiteral("-nodes")};
    // Makes a self-signed authority as name.key and name.pem. The -nodes option in ec leaves the
    // key unencrypted, so openssl never stops to ask for a passphrase.
    const auto authority = [&](const QString &name, const QString &subject) {
        return run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                   QStringList{QStringLiteral("-keyout"),
                               name + QStringLiteral(".key"),
                               QStringLiteral("-out"),
                               name + QStringLiteral(".pem"),
                               QStringLiteral("-days"),
                               QStringLiteral("30"),
                               QStringLiteral("-subj"),
                               subject,
                               QStringLiteral("-addext"),
                               QStringLiteral("basicConstraints=critical,CA:TRUE"),
                               QStringLiteral("-addext"),
                               QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    };
    const QStringList fresh{QStringLiteral("-days"), QStringLiteral("30")};
    // A fixed window that lies wholly in the past, whereas fresh counts 30 days from the moment of
    // signing.
    const QStringList expired{QStringLiteral("-startdate"),
                              QStringLiteral("20200101000000Z"),
                              QStringLiteral("-enddate"),
                              QStringLiteral("20200201000000Z")};
    // Only the alternative names name hosts: Qt also matches a host against the common name.
    const QString here = QStringLiteral("IP:127.0.0.1,DNS:localhost");
    // The order matters: signing needs both the authority's files and server.csr. The first step
    // that fails skips the rest and makes m_ready false. Each bad certificate differs from the
    // valid one in a single respect, so a refused connection points to that one cause.
    m_ready =
        authority(QStringLiteral("ca"), QStringLiteral("/CN=Talvyn Test Authority")) &&
        authority(QStringLiteral("other-ca"), QStringLiteral("/CN=Untrusted Authority")) &&
        run(QStringList{QStringLiteral("req"), QStringLiteral("-new")} + ec +
            QStringList{QStringLiteral("-keyout"),
                        QStringLiteral("server.key"),
                        QStringLiteral("-out"),
                        QStringLiteral("server.csr"),
                        QStringLiteral("-subj"),
                        QStringLiteral("/CN=Talvyn Test Server")}) &&
        signServer(QStringLiteral("valid"), QStringLiteral("ca"), here, fresh) &&
        signServer(QStringLiteral("expired"), QStringLiteral("ca"), here, expired) &&
        signServer(QStringLiteral("other-host"),
                   QStringLiteral("ca"),
                   QStringLiteral("DNS:backend.example"),
                   fresh) &&
        signServer(QStringLiteral("other-authority"), QStringLiteral("other-ca"), here, fresh);
}

bool TestCertificates::run(const QStringList &arguments)
{
    QProcess openssl;
    openssl.setWorkingDirectory(m_dir.path());
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // The wait also returns false when openssl could not be started or is still running after 30
    // seconds. Since the channels are merged, the message built below includes what openssl wrote
    // to its error output.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        m_error = QStringLiteral("openssl %1 failed: %2")
                      .arg(arguments.first(), QString::fromLocal8Bit(openssl.readAll()));
        return false;
    }
    return true;
}

bool TestCertificates::signServer(const QString &name,
                                  const QString &authority,
                                  const QString &altNames,
                                  const QStringList &validity)
{
    QFile extensions(m_dir.filePath(name + QStringLiteral(".ext")));
    if (!extensions.open(QIODevice::WriteOnly) || extensions.write(serverExtensions(altNames)) < 0)
        return false;
    extensions.close();
    // Without -batch openssl would wait for a confirmation on its input. -notext keeps the output
    // to the PEM block, and validity goes last as either a day count or a pair of start and end
    // dates.
    return run(QStringList{QStringLiteral("ca"),
                           QStringLiteral("-batch"),
                           QStringLiteral("-notext"),
                           QStringLiteral("-config"),
                           QStringLiteral("ca.cnf"),
                           QStringLiteral("-cert"),
                           authority + QStringLiteral(".pem"),
                           QStringLiteral("-keyfile"),
                           authority + QStringLiteral(".key"),
                           QStringLiteral("-in"),
                           QStringLiteral("server.csr"),
                           QStringLiteral("-out"),
                           name + QStringLiteral(".pem"),
                           QStringLiteral("-extfile"),
                           name + QStringLiteral(".ext"),
                           QStringLiteral("-extensions"),
                           QStringLiteral("server")} +
               validity);
}

QString TestCertificates::authorityFile() const
{
    return m_dir.filePath(QStringLiteral("ca.pem"));
}

QString TestCertificates::certificateFile(Server server) const
{
    // These names must stay in step with the ones the constructor passes to signServer().
    switch (server) {
    case Server::Valid:
        return m_dir.filePath(QStringLiteral("valid.pem"));
    case Server::Expired:
        return m_dir.filePath(QStringLiteral("expired.pem"));
    case Server::OtherHost:
        return m_dir.filePath(QStringLiteral("other-host.pem"));
    case Server::OtherAuthority:
        return m_dir.filePath(QStringLiteral("other-authority.pem"));
    }
    return {};
}

QString TestCertificates::keyFile() const
{
    return m_dir.filePath(QStringLiteral("server.key"));
}

void TestCertificates::trustInThisProcess() const
{
    // Extends the existing defaults instead of replacing them, and lasts for the rest of the
    // process. Sockets that already exist keep their own configuration. The second authority is
    // left out, so its certificate stays untrusted.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QSslCertificate::fromPath(authorityFile()));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

TlsTestServer::TlsTestServer(const QString &certificateFile,
                             const QString &keyFile,
                             QObject *parent)
    : QObject(parent)
    , m_server(new QSslServer(this))
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Clients are not asked for a certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration.setLocalCertificateChain(QSslCertificate::fromPath(certificateFile));
    QFile key(keyFile);
    // The key type has to be named here and must agree with the prime256v1 key that
    // TestCertificates generates.
    if (key.open(QIODevice::ReadOnly))
        configuration.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec));
    m_server->setSslConfiguration(configuration);
    // QSslServer queues a connection after its TLS handshake, so accept() gets sockets that
    // already deliver decrypted data.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &TlsTestServer::accept);
    m_pacing.setInterval(1);
    connect(&m_pacing, &QTimer::timeout, this, &TlsTestServer::pace);
}

TlsTestServer::~TlsTestServer()
{
    // Frees the records alone. The sockets are children of m_server, which is destroyed afterwards
    // as a child of this object.
    qDeleteAll(m_connections);
}

bool TlsTestServer::listen(quint16 port)
{
    // Port 0 lets the system choose a free port, so baseUrl() is meaningful only after this has
    // succeeded.
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return false;
    // Accepted sockets inherit it: the kernel then holds little that we have not read.
    const int size = kReceiveBufferBytes;
    setsockopt(int(m_server->socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    return true;
}

QString TlsTestServer::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(m_server->serverPort());
}

void TlsTestServer::setReadLimit(qint64 bytesPerTurn)
{
    // Zero reads everything as it arrives, a positive limit lets the timer read that much per
    // connection on each tick, and a negative one leaves all reading to readNow(). The socket
    // buffer never goes below 32 KiB: a limit of 1000 gives a buffer of 32768 but still reads 1000
    // body bytes per tick. For Qt, a buffer size of 0 means unlimited.
    m_readLimit = bytesPerTurn;
    for (Connection *connection : std::as_const(m_connections)) {
        if (connection->socket)
            connection->socket->setReadBufferSize(
                m_readLimit == 0 ? 0 : std::max<qint64>(m_readLimit, 32 * 1024));
    }
    if (m_readLimit > 0)
        m_pacing.start();
    else
        m_pacing.stop();
}

void TlsTestServer::accept()
{
    // Takes everything queued, as several connections may be waiting by the time this runs.
    while (m_server->hasPendingConnections()) {
        auto *socket = qobject_cast<QSslSocket *>(m_server->nextPendingConnection());
        if (!socket)
            continue;
        auto *connection = new Connection;
        connection->socket = socket;
        m_connections.append(connection);
        // A small read buffer keeps Qt from draining the kernel faster than we read.
        if (m_readLimit != 0)
            socket->setReadBufferSize(std::max<qint64>(m_readLimit, 32 * 1024));
        connect(socket, &QIODevice::readyRead, this, [this, connection] {
            if (m_readLimit == 0)
                readFrom(*connection, std::numeric_limits<qint64>::max());
        });
        // The socket goes away after a disconnect but its Connection stays in the list, which is
        // why the other methods test the socket first.
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        // Data that came in before readyRead was connected would not be announced again, so it is
        // read here.
        if (m_readLimit == 0)
            readFrom(*connection, std::numeric_limits<qint64>::max());
    }
}

qint64 TlsTestServer::readNow(qint64 bytes)
{
    const qint64 before = m_bodyBytes;
    for (Connection *connection : std::as_const(m_connections))
        readFrom(*connection, bytes - (m_bodyBytes - before));
    return m_bodyBytes - before;
}

void TlsTestServer::pace()
{
    // Unlike readNow(), each connection gets the full limit.
    for (Connection *connection : std::as_const(m_connections))
        readFrom(*connection, m_readLimit);
}

void TlsTestServer::readFrom(Connection &connection, qint64 budget)
{
    QSslSocket *socket = connection.socket;
    while (socket && budget > 0 && socket->bytesAvailable() > 0) {
        // A negative bodyLeft means the head is still being read, otherwise it is the number of
        // body bytes outstanding. With a length of 5 arriving as 3 and then 2 bytes, it goes 5, 2,
        // 0; the request is then answered and bodyLeft returns to -1 for the next one on the same
        // connection.
        if (connection.bodyLeft < 0) {
            // A partial line stays in the socket until its end arrives on a later call.
            if (!socket->canReadLine())
                return;
            const QByteArray line = socket->readLine();
            connection.head += line;
            if (line != "\r\n")
                continue;
            // Without a Content-Length field the body counts as empty, and the request is answered
            // in this same pass.
            connection.bodyLeft = 0;
            m_lastRequestLine = connection.head.left(connection.head.indexOf("\r\n"));
            for (const QByteArray &field : connection.head.split('\n')) {
                if (field.toLower().startsWith("content-length:"))
                    connection.bodyLeft = field.mid(15).trimmed().toLongLong();
            }
        } else {
            // Capping at bodyLeft keeps the head of a following request from being swallowed as
            // body.
            const qint64 wanted = std::min({budget, connection.bodyLeft, qint64(64 * 1024)});
            const qint64 got = socket->skip(wanted);
            if (got <= 0)
                return;
            budget -= got;
            connection.bodyLeft -= got;
            connection.bodyRead += got;
            m_bodyBytes += got;
        }
        if (connection.bodyLeft == 0) {
            ++m_requests;
            // Must come before the reset, because the Ok answer reports bodyRead.
            answer(connection);
            connection.head.clear();
            connection.bodyLeft = -1;
            connection.bodyRead = 0;
        }
    }
}

void TlsTestServer::answer(Connection &connection)
{
    QSslSocket *socket = connection.socket;
    switch (m_answer) {
    case Answer::Ok: {
        const QByteArray body = "{\"bytes\":" + QByteArray::number(connection.bodyRead) + "}";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        break;
    }
    // The request has been counted, but the client is left waiting on an open connection.
    case Answer::Never:
        break;
    case Answer::RedirectToHttp:
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + m_redirectTarget +
                      "\r\nContent-Length: 0\r\n\r\n");
        break;
    case Answer::Drip:
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                      "Content-Length: " +
                      QByteArray::number(m_dripSize) + "\r\n\r\n");
        // Only the head is sent now; the promised bytes follow through drip().
        connection.dripLeft = m_dripSize;
        break;
    }
}

void TlsTestServer::drip(qint64 bytes)
{
    for (Connection *connection : std::as_const(m_connections)) {
        if (!connection->socket || connection->dripLeft == 0)
            continue;
        // With 10 bytes left, three calls of drip(4) send 4, 4 and 2, and further calls send
        // nothing. The amount applies to each connection separately.
        const qint64 count = std::min(bytes, connection->dripLeft);
        connection->socket->write(QByteArray(count, 'x'));
        connection->dripLeft -= count;
    }
}
