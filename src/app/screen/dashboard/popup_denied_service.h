#pragma once

#include <QString>

class QWidget;

// Shows the popup that refuses a service to the user (a tap outside does not
// close it) and returns at once. The body depends on the role; words between
// "**" marks are bold.
void showPopupDeniedService(QWidget *context, const QString &serviceName, const QString &roleCode);

// The body as rich text: the pieces between "**" marks bold, the rest escaped.
QString boldMarkupToHtml(const QString &text);
