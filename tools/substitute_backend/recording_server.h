#pragma once

#include <QByteArray>

#include <httplib.h>

#include <mutex>
#include <set>

// httplib's server with its own connection loop. The stock loop parses headers in a way
// that loses some (an empty value is dropped, "%xx" in a value is decoded) and hands
// handlers no socket. Ours keeps each request's header block as sent, lets a handler close
// its connection without a reply, and can close every open connection at once, so stop()
// does not wait for idle keep-alive connections. With useTls() it speaks https on the same
// loop (OpenSSL on each accepted socket). Only the substitute backend uses it.
class RecordingServer : public httplib::Server
{
public:
    RecordingServer() = default;
    ~RecordingServer() override;
    RecordingServer(const RecordingServer &) = delete;
    RecordingServer &operator=(const RecordingServer &) = delete;

    // Serves https with the PEM certificate chain and key; before listening. False when
    // they cannot be loaded or do not match.
    bool useTls(const std::string &certificateChainFile, const std::string &keyFile);

    // The header block of the request being handled on this thread, request line excluded.
    static QByteArray currentHeaderBlock();
    // Reads body bytes of the request being handled on this thread, as httplib's own
    // readers would; -1 or 0 when the connection failed or closed.
    static ssize_t readCurrentBody(char *data, size_t size);
    // Closes the connection of the request being handled on this thread; its reply is lost.
    static void dropCurrentConnection();
    // Whether the client of the request being handled on this thread has closed its
    // connection (it stopped waiting: the request was aborted).
    static bool currentClientClosed();
    // Closes the connection once the reply to the current request is written (the rest of
    // its body was not read).
    static void closeCurrentAfterReply();

    void closeAllConnections();

private:
    bool process_and_close_socket(socket_t sock) override;

    std::mutex m_socketsMutex;
    std::set<socket_t> m_sockets;
    struct ssl_ctx_st *m_tls = nullptr;
};
