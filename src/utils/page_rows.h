#pragma once

#include <QDebug>
#include <QList>
#include <QLoggingCategory>

/*
 * The rows of a list reply that its page shows. Each paged list asks the
 * server for a page of a fixed size, and each row it keeps becomes a row of
 * widgets, made, measured and painted on the window's thread. A reply with
 * more rows than were asked for is not the page asked for: a server can fill
 * one up to the client's data limit with tens of thousands of rows, which
 * froze the window for minutes. So a list keeps the first rows, as many as a
 * page holds, and notes the rest in its log.
 */
namespace PageRows {

template<typename T>
QList<T> of(const QList<T> &rows, int pageSize, const QLoggingCategory &log)
{
    if (pageSize < 1 || rows.size() <= pageSize)
        return rows;
    qCWarning(log).nospace() << "a page of " << pageSize << " rows came with " << rows.size()
                             << "; only the first " << pageSize << " are shown";
    return rows.first(pageSize);
}

} // namespace PageRows
