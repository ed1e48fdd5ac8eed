/*
 * Makes the single-thread pool on first use as a child of the application object, and makes
 * another if that one has been deleted.
 */
#include "reply_worker.h"

#include <QCoreApplication>
#include <QPointer>

QThreadPool *ReplyWorker::pool()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
        pool->setObjectName(QStringLiteral("reply reading"));
    }
    return pool;
}
