#pragma once

#include "app/components/shared/load_failure.h"
#include "data/api/client/api_types.h"
#include "system/route/page_route_info.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

/*
 * What a submission or an upload says when it did not go through for a reason
 * the user can act on, without the outage popup's "try again later": the
 * server refused it (its reason, see refusalText), or a picked file can no
 * longer be read. Its one button only closes it: the page, its input and the
 * other picks stay.
 */
namespace FailurePopup {

// A red-signed popup named objectName, its text objectName + "Text".
QCoro::Task<> show(QWidget *context, QString objectName, QString title, QString text);
// The same, amber-signed: an outcome the app cannot know, as a request whose
// answer was lost after it had left whole (it may have been applied).
QCoro::Task<> showUncertain(QWidget *context, QString objectName, QString title, QString text);
// A refusal is shown ("refusalPopup") and gives true; any other failure
// shows nothing and gives false, for the caller's own popup.
QCoro::Task<bool> tellRefusal(QWidget *context, ApiFailure why);
/*
 * Any failure told by its cause (failureText) in the popup of its kind: an
 * ended session, no access and a server fault in the app's usual popups, a
 * refusal in "refusalPopup", no answer (an untrusted certificate and an answer
 * cut short included) in the connection popup, an unreadable answer in the
 * server popup. Done once it is closed.
 */
QCoro::Task<> tellFailure(QWidget *context, ApiFailure why, FailureUse use);
// "fileGonePopup": the file must be picked again.
QCoro::Task<> tellFileGone(QWidget *context, QString fileName);
// The text of tellFileGone.
QString fileGoneText(const QString &fileName);

/*
 * A submission that brought nothing, told as what happened: a picked file
 * gone (goneFile names it), an ended session, denied access or a server
 * fault (the app's usual popups), a refusal, an answer lost after the whole
 * request had left (list is where it would show), or an answer that
 * came but could not be read. False, with nothing shown, when nothing left
 * the machine or no answer came before it had: the caller says "not sent".
 */
QCoro::Task<bool> tellSubmissionFailure(QWidget *context,
                                        ApiFailure why,
                                        QString goneFile,
                                        std::optional<PageRouteInfo> list);

} // namespace FailurePopup
