#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

/*
 * The one worker thread on which large replies are read: their JSON parsed,
 * then their rows made into models, so that a reply of megabytes does not
 * hold the window's thread. One thread, so the reads of two replies never
 * compete with each other for the second core of an office PC. The pool is
 * the application's own, so that quitting waits for a read under way.
 */
namespace ReplyWorker {

QThreadPool *pool();

// Runs work on the worker; its result arrives through the future.
template<typename Work>
auto run(Work work) -> QFuture<std::invoke_result_t<Work>>
{
    using Result = std::invoke_result_t<Work>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    pool()->start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}

} // namespace ReplyWorker
