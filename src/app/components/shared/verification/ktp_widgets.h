#pragma once

#include "style_kit/app/components/image/app_icon.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QWidget>

class QLabel;
class StyledText;

// Small pieces the identity-check screens (KTP and NPWP) share.
namespace KtpWidgets {

// The icon drawn at size x size in colour.
QWidget *icon(const AppIcon &icon, int size, const QColor &color);
// A full-width line one pixel high.
QWidget *line(const QColor &color);
// An icon from the app's icon assets by name ("cancel_outlined").
AppIcon named(const char *name);

} // namespace KtpWidgets

namespace KtpWidgets {

QFont font(const QString &family, int pixelSize, int weight);
// The text in at most two lines of the width, the second cut with an
// ellipsis when more would follow.
QString twoLines(const QString &text, const QFont &font, int width);
// A cell text of the check lists: Mulish 14 dark, "-" when empty, asking for
// `width` and giving way when the table is narrower. Words wrap onto a second
// line; a text of one word (a raw time, a number) stays on one line and closes
// with an ellipsis rather than breaking mid-character.
StyledText *cellText(const QString &text, int width);

// A tappable text in the link colour (Poppins 14, weight 500).
class TextLink : public QAbstractButton
{
public:
    explicit TextLink(const QString &text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace KtpWidgets
