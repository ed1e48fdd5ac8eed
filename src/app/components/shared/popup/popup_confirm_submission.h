#pragma once

#include "system/route/page_route_info.h"

#include <QList>
#include <QString>

class PopupConfirm;
class QWidget;

/*
 * The popup the linkage and co-lending forms show once the partner bank has
 * accepted a submission: it says the submission arrived and when to expect an
 * answer. Its close icon and its "OK" button both close it and then make the
 * service's landing page the only page. A tap outside does not close it.
 */
void showPopupConfirmSubmission(QWidget *context, const QString &serviceName);

namespace PopupConfirmSubmission {

// One piece of the second description; the eta pieces are bold.
struct TextSpan
{
    QString text;
    bool eta = false;

    bool operator==(const TextSpan &) const = default;
};

// The linkage landing page when the name holds "linkage" in any case, else
// the co-lending one.
PageRouteInfo landingRouteFor(const QString &serviceName);

// The description cut at every "$eta" and "$service" (case-sensitive), in
// order: the text between them plain, "$eta" as the eta text, "$service" as
// the service name in the plain style. Empty pieces are left out.
QList<TextSpan>
generateTextSpans(const QString &description, const QString &eta, const QString &serviceName);

// The popup itself, for a service name.
PopupConfirm *popUpConfirm(const QString &serviceName);

} // namespace PopupConfirmSubmission
