#pragma once

#include "data/api/client/api_types.h"

#include <QString>

#include <QCoro/QCoroTask>

class QWidget;

/*
 * How a submission to a partner bank ended, as the form's page tells the
 * user: accepted (the confirmation), refused by the partner bank (its
 * message in the error popup), failed (the error popup), its answer lost
 * after the request had left or unreadable (it may have arrived: sending it
 * again could apply it twice, so it is no outage to retry), or not sent
 * because the service's credentials could not be had (a short notice).
 */
struct SubmissionOutcome
{
    enum class Kind { accepted, refused, failed, mayHaveArrived, noCredentials };

    Kind kind = Kind::failed;
    QString message; // the partner bank's message of a refusal; may be empty

    bool accepted() const { return kind == Kind::accepted; }
};

namespace SubmissionFeedback {

// Shows what the outcome asks for over the page, without waiting for it to be
// closed: the confirmation naming the service, or one error popup, or the
// notice. Nothing when the page is gone.
void show(QWidget *page, const SubmissionOutcome &outcome, const QString &serviceName);

// The outcome of a request that brought no reply to read: may have arrived,
// refused (with what the refusal can say), or failed.
SubmissionOutcome ofFailure(const ApiFailure &why);

} // namespace SubmissionFeedback
