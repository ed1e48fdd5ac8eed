/*
 * Serves each accepted connection, plain or TLS, through a stream that keeps a copy of the header
 * bytes as they are read. The worker's loop publishes that stream in a thread-local pointer, and
 * the functions about the current connection act on it, so they work only on the thread serving
 * the request. Open sockets are also kept in a set under a mutex, which lets another thread shut
 * them all down. Closing a socket is left to the worker that serves it.
 */
#include "recording_server.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

// Returns the address and sets the port beside it. Any family other than IPv6 is read as IPv4.
std::string addressText(const sockaddr_storage &address, int &port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET6) {
        const auto &in6 = reinterpret_cast<const sockaddr_in6 &>(address);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    } else {
        const auto &in4 = reinterpret_cast<const sockaddr_in &>(address);
        inet_ntop(AF_INET, &in4.sin_addr, text, sizeof text);
        port = ntohs(in4.sin_port);
    }
    return text;
}

// A hang-up or error counts as ready, so that the read or write that follows reports it. The wait
// is in whole milliseconds: 5 s and 500,000 µs give 5500.
bool waitFor(socket_t sock, short events, time_t seconds, time_t microseconds)
{
    pollfd entry{sock, events, 0};
    const int timeoutMs = int(seconds * 1000 + microseconds / 1000);
    return poll(&entry, 1, timeoutMs) > 0 && (entry.revents & (events | POLLHUP | POLLERR));
}

// A buffered socket stream that keeps a copy of each request's header block.
class ConnectionStream : public httplib::Stream
{
public:
    ConnectionStream(socket_t sock,
                     SSL *tls,
                     time_t readSeconds,
                     time_t readMicros,
                     time_t writeSeconds,
                     time_t writeMicros)
        : m_socket(sock)
        , m_tls(tls)
        , m_readSeconds(readSeconds)
        , m_readMicros(readMicros)
        , m_writeSeconds(writeSeconds)
        , m_writeMicros(writeMicros)
    {}

    // Bytes read from the socket but not yet taken (TLS keeps some of its own).
    bool hasBuffered() const { return m_offset < m_filled || (m_tls && SSL_pending(m_tls) > 0); }
    // Must run before each request on a kept connection, or its headers would be added to those of
    // the one before.
    void beginRequest()
    {
        m_headerBlock.clear();
        m_inHeaders = true;
    }
    // For "GET / HTTP/1.1", "Host: a" and a blank line this gives "Host: a"; before the first line
    // break has been read it is empty.
    QByteArray headerBlock() const
    {
        // Request line and final blank line cut off.
        const qsizetype firstBreak = m_headerBlock.indexOf("\r\n");
        return firstBreak < 0 ? QByteArray() : m_headerBlock.mid(firstBreak + 2).trimmed();
    }
    bool closeAfterReply = false;

    // Only shuts the connection down. The descriptor stays open until the worker closes it, so its
    // number cannot be reused meanwhile.
    void drop()
    {
        ::shutdown(m_socket, SHUT_RDWR);
        m_dropped = true;
    }

    bool is_readable() const override
    {
        return hasBuffered() || waitFor(m_socket, POLLIN, m_readSeconds, m_readMicros);
    }
    bool is_writable() const override
    {
        return !m_dropped && waitFor(m_socket, POLLOUT, m_writeSeconds, m_writeMicros);
    }

    // Hands out buffered bytes first and refills only once they are used up, so a call may return
    // fewer bytes than asked for.
    ssize_t read(char *ptr, size_t size) override
    {
        if (m_offset == m_filled) {
            if (m_dropped)
                return -1;
            // TLS may hold decrypted bytes that the socket no longer shows, and waiting on the
            // socket for those would run into the timeout.
            if (!hasBuffered() && !waitFor(m_socket, POLLIN, m_readSeconds, m_readMicros))
                return -1;
            const ssize_t received = m_tls ? SSL_read(m_tls, m_buffer, int(sizeof m_buffer))
                                           : recv(m_socket, m_buffer, sizeof m_buffer, 0);
            // Zero is the end of the stream and a negative value an error; both go to the caller
            // as they are.
            if (received <= 0)
                return received;
            m_offset = 0;
            m_filled = size_t(received);
        }
        const size_t count = std::min(size, m_filled - m_offset);
        std::memcpy(ptr, m_buffer + m_offset, count);
        m_offset += count;
        // The blank line is noticed only when a read ends exactly on it, so the headers must be
        // read without taking body bytes in the same call.
        if (m_inHeaders) {
            m_headerBlock.append(ptr, qsizetype(count));
            m_inHeaders = !m_headerBlock.endsWith("\r\n\r\n");
        }
        return ssize_t(count);
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        // SSL_write takes an int, hence the cap; the caller sees how much was written.
        if (m_tls) {
            const int written = SSL_write(m_tls, ptr, int(std::min<size_t>(size, 1 << 30)));
            return written > 0 ? written : -1;
        }
        // A peer that has gone gives an error here instead of a SIGPIPE.
        return send(m_socket, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        getpeername(m_socket, reinterpret_cast<sockaddr *>(&address), &length);
        ip = addressText(address, port);
    }
    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length);
        ip = addressText(address, port);
    }
    socket_t socket() const override { return m_socket; }

private:
    socket_t m_socket;
    SSL *m_tls; // null for plain http
    time_t m_readSeconds;
    time_t m_readMicros;
    time_t m_writeSeconds;
    time_t m_writeMicros;
    char m_buffer[64 * 1024];
    // Bytes from m_offset up to m_filled are still unread; equal values mean an empty buffer.
    size_t m_offset = 0;
    size_t m_filled = 0;
    QByteArray m_headerBlock;
    bool m_inHeaders = false;
    bool m_dropped = false;
};

// Points at a stream on the worker's stack, so it is set only while that stream exists.
thread_local ConnectionStream *t_current = nullptr;

} // namespace

QByteArray RecordingServer::currentHeaderBlock()
{
    return t_current ? t_current->headerBlock() : QByteArray();
}

// Takes bytes straight from the connection, so the server's own body reading will not see them
// again.
ssize_t RecordingServer::readCurrentBody(char *data, size_t size)
{
    return t_current ? t_current->read(data, size) : -1;
}

void RecordingServer::closeCurrentAfterReply()
{
    if (t_current)
        t_current->closeAfterReply = true;
}

void RecordingServer::dropCurrentConnection()
{
    if (t_current)
        t_current->drop();
}

bool RecordingServer::currentClientClosed()
{
    if (!t_current)
        return false;
    // A zero timeout makes this a check without waiting. POLLRDHUP reports that the peer has
    // stopped sending.
    pollfd watched{t_current->socket(), POLLIN | POLLRDHUP, 0};
    if (::poll(&watched, 1, 0) <= 0)
        return false;
    if (watched.revents & (POLLRDHUP | POLLHUP | POLLERR))
        return true;
    // Bytes waiting (a pipelined request, a TLS alert) are not a close; an end of stream is.
    char byte = 0;
    // Peeking leaves the byte in place for the next read.
    return (watched.revents & POLLIN) &&
           ::recv(t_current->socket(), &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// The shutdown wakes workers that wait on their sockets. Under the lock no listed socket can be
// closed, since a worker removes its own before closing it.
void RecordingServer::closeAllConnections()
{
    std::lock_guard lock(m_socketsMutex);
    for (const socket_t sock : m_sockets)
        ::shutdown(sock, SHUT_RDWR);
}

RecordingServer::~RecordingServer()
{
    SSL_CTX_free(m_tls);
}

// The new context replaces the old one only after the certificate and key have loaded and match,
// so a failure leaves the earlier setup in force.
bool RecordingServer::useTls(const std::string &certificateChainFile, const std::string &keyFile)
{
    SSL_CTX *context = SSL_CTX_new(TLS_server_method());
    if (!context)
        return false;
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_chain_file(context, certificateChainFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context) != 1) {
        SSL_CTX_free(context);
        return false;
    }
    SSL_CTX_free(m_tls);
    m_tls = context;
    return true;
}

bool RecordingServer::process_and_close_socket(socket_t sock)
{
    {
        // Listed before the TLS handshake, so that closeAllConnections can also end a handshake
        // that hangs.
        std::lock_guard lock(m_socketsMutex);
        m_sockets.insert(sock);
    }
    SSL *tls = nullptr;
    if (m_tls) {
        // OpenSSL writes with write(2): a peer that went away must give EPIPE on this worker
        // thread, not a SIGPIPE that ends the process. The signal stays blocked here.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        tls = SSL_new(m_tls);
        // A client that rejects our certificate ends here; nothing was read.
        if (!tls || SSL_set_fd(tls, sock) != 1 || SSL_accept(tls) != 1) {
            SSL_free(tls);
            {
                std::lock_guard lock(m_socketsMutex);
                m_sockets.erase(sock);
            }
            ::shutdown(sock, SHUT_RDWR);
            ::close(sock);
            return false;
        }
    }
    ConnectionStream stream(
        sock, tls, read_timeout_sec_, read_timeout_usec_, write_timeout_sec_, write_timeout_usec_);
    t_current = &stream;
    bool ok = true;
    // Ends when the request limit is used up or the listening socket is gone. The last allowed
    // request is passed on as such through left == 1.
    for (size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
        // A request already in the buffer is served at once, as the socket may have nothing more
        // to signal.
        if (!stream.hasBuffered() && !waitFor(sock, POLLIN, keep_alive_timeout_sec_, 0))
            break;
        stream.beginRequest();
        bool closed = false;
        ok = process_request(stream, left == 1, closed, nullptr);
        if (!ok || closed || stream.closeAfterReply)
            break;
    }
    t_current = nullptr;
    {
        // Has to come before the close: a new connection could get the same number, and a late
        // erase would remove that one from the set.
        std::lock_guard lock(m_socketsMutex);
        m_sockets.erase(sock);
    }
    // The TLS goodbye needs the socket, so it goes out before the shutdown.
    if (tls) {
        SSL_shutdown(tls);
        SSL_free(tls);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}
