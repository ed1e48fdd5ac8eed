#pragma once

#include <QMargins>
#include <QString>

class QWidget;

// A white card `width` wide holding the content with the given padding, and a
// 30-px grey close cross 20 px from its top and right edges. The cross closes
// the dialog that shows the card.
QWidget *closableCard(QWidget *content, int width, QMargins padding, const QString &objectName);
