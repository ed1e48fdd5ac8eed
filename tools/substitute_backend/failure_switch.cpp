/*
 * Builds the descriptions of deliberate route failures and keeps them until a request takes them.
 * Each factory fills in the fields its kind uses and leaves the others at their defaults; acting
 * on the failure is up to whoever calls take(). The store holds at most one switch per method and
 * path, and a single mutex guards it.
 */
#include "failure_switch.h"

namespace {

// The method is upper-cased, so "get" and "GET" reach the same switch, while the path counts
// exactly as given: "get" with "/a" becomes "GET /a".
QString keyOf(const QString &method, const QString &path)
{
    return method.toUpper() + QLatin1Char(' ') + path;
}

FailureSwitch makeSwitch(FailureSwitch::Kind kind, int status)
{
    FailureSwitch failure;
    failure.kind = kind;
    failure.status = status;
    return failure;
}

} // namespace

FailureSwitch FailureSwitch::withStatus(int status)
{
    return makeSwitch(Kind::Status, status);
}

FailureSwitch
FailureSwitch::jsonError(int status, const QString &responseCode, const QString &responseMessage)
{
    FailureSwitch failure = makeSwitch(Kind::JsonError, status);
    failure.responseCode = responseCode;
    failure.responseMessage = responseMessage;
    return failure;
}

FailureSwitch FailureSwitch::malformedBody(int status)
{
    return makeSwitch(Kind::MalformedBody, status);
}

FailureSwitch FailureSwitch::htmlBody(int status)
{
    return makeSwitch(Kind::HtmlBody, status);
}

FailureSwitch
FailureSwitch::cannedBody(int status, const QByteArray &body, const QByteArray &contentType)
{
    FailureSwitch failure = makeSwitch(Kind::CannedBody, status);
    failure.body = body;
    failure.contentType = contentType;
    return failure;
}

FailureSwitch FailureSwitch::endless(int status,
                                     const QByteArray &body,
                                     const QByteArray &filler,
                                     const QByteArray &contentType)
{
    FailureSwitch failure = makeSwitch(Kind::Endless, status);
    failure.body = body;
    failure.filler = filler;
    failure.contentType = contentType;
    return failure;
}

FailureSwitch FailureSwitch::huge(qint64 length,
                                  int status,
                                  const QByteArray &body,
                                  const QByteArray &filler,
                                  const QByteArray &contentType)
{
    FailureSwitch failure = makeSwitch(Kind::Huge, status);
    failure.length = length;
    failure.body = body;
    failure.filler = filler;
    failure.contentType = contentType;
    return failure;
}

FailureSwitch FailureSwitch::cutShort(qint64 announced,
                                      qint64 sent,
                                      int status,
                                      const QByteArray &body,
                                      const QByteArray &filler,
                                      const QByteArray &contentType)
{
    // A Huge switch with a cut: 1000 announced and 400 sent give length 1000 and cutAt 400.
    FailureSwitch failure = huge(announced, status, body, filler, contentType);
    failure.cutAt = sent;
    return failure;
}

FailureSwitch FailureSwitch::delay(int ms)
{
    FailureSwitch failure = makeSwitch(Kind::Delay, 0);
    failure.delayMs = ms;
    return failure;
}

FailureSwitch FailureSwitch::drop()
{
    return makeSwitch(Kind::Drop, 0);
}

FailureSwitch FailureSwitch::unreachable()
{
    // A client that follows a 307 repeats the same method and body at the new address, unlike
    // after a 302, where a POST may turn into a GET.
    return makeSwitch(Kind::Unreachable, 307);
}

FailureSwitch FailureSwitch::redirectTo(const QByteArray &location)
{
    FailureSwitch failure = makeSwitch(Kind::Redirect, 307);
    failure.location = location;
    return failure;
}

FailureSwitch FailureSwitch::held()
{
    return makeSwitch(Kind::Held, 0);
}

FailureSwitch FailureSwitch::noAnswer(int limitMs)
{
    FailureSwitch failure = makeSwitch(Kind::NoAnswer, 0);
    failure.limitMs = limitMs;
    return failure;
}

FailureSwitch FailureSwitch::stallMidBody(int limitMs)
{
    FailureSwitch failure = makeSwitch(Kind::StallMidBody, 0);
    failure.limitMs = limitMs;
    return failure;
}

void FailureSwitches::set(const QString &method, const QString &path, const FailureSwitch &failure)
{
    std::lock_guard lock(m_mutex);
    // Replaces a switch already set for the route, so switches do not queue up: the last one set
    // counts.
    m_switches.insert(keyOf(method, path), failure);
}

void FailureSwitches::clear(const QString &method, const QString &path)
{
    std::lock_guard lock(m_mutex);
    m_switches.remove(keyOf(method, path));
}

void FailureSwitches::reset()
{
    std::lock_guard lock(m_mutex);
    // Persistent switches go too.
    m_switches.clear();
}

// Finding and removing happen under one lock, so of several requests arriving together exactly one
// gets a one-shot switch.
std::optional<FailureSwitch> FailureSwitches::take(const QString &method, const QString &path)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_switches.constFind(keyOf(method, path));
    if (it == m_switches.constEnd())
        return std::nullopt;
    // A copy, because erase() below destroys the stored switch.
    const FailureSwitch failure = it.value();
    if (!failure.persistent)
        m_switches.erase(it);
    return failure;
}
