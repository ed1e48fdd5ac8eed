#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The fonts and text colours the shared controls set on their parts.
namespace ControlFonts {

// "Poppins" (headings, labels, inputs) or "Mulish" (body text) at a pixel size.
QFont poppins(int size, int weight = 400);
QFont mulish(int size, int weight = 400);

// The colour a label-like widget draws its text in, wherever it lies.
void setTextColor(QWidget *widget, const QColor &color);

} // namespace ControlFonts
