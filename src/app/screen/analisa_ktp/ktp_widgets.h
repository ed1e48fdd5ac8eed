#pragma once

#include "style_kit/app/components/image/app_icon.h"

#include <QColor>
#include <QWidget>

// Small pieces the KTP check screens share.
namespace KtpWidgets {

// The icon drawn at size x size in colour.
QWidget *icon(const AppIcon &icon, int size, const QColor &color);
// A full-width line one pixel high.
QWidget *line(const QColor &color);
// An icon from the app's icon assets by name ("cancel_outlined").
AppIcon named(const char *name);

} // namespace KtpWidgets

class CloseIconButton;

namespace KtpWidgets {

// A white card `width` wide holding the content with the given padding, and a
// 30-px grey close cross 20 px from its top and right edges. The cross closes
// the dialog that shows the card.
QWidget *closableCard(QWidget *content, int width, QMargins padding, const QString &objectName);

} // namespace KtpWidgets
