#pragma once

#include <QtGlobal>

/*
 * Only the latest request's reply applies. A list that reloads on every page,
 * sort or filter change can have several loads in flight at once; their
 * replies come back in any order, and the one that happened to end last would
 * otherwise decide what is shown (page 2 under the page-3 mark). Each load
 * takes a ticket when it starts and, after every co_await, changes state only
 * while its ticket is still the latest. The requests themselves run on.
 *
 * Owned by the object whose state the replies change (a view model, a view).
 * After a co_await, check the owner's QPointer first, then the ticket.
 */
class LatestRequest
{
public:
    class Ticket
    {
        friend class LatestRequest;
        explicit Ticket(quint64 serial)
            : m_serial(serial)
        {}
        quint64 m_serial;
    };

    // A new request: every ticket handed out before stops being the latest.
    Ticket begin() { return Ticket(++m_serial); }
    // True while no request began after this one and nothing was dropped since.
    bool isLatest(Ticket ticket) const { return ticket.m_serial == m_serial; }
    // Makes every reply still in flight stale, for a reset that shows nothing new.
    void dropAll() { ++m_serial; }

private:
    quint64 m_serial = 0;
};
