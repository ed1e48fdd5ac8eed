#pragma once

#include <QString>

class QScrollArea;
class QWidget;

// The scrolling body of a page whose content stands in one box: the box takes
// the width, 24 px clear of the frame's right edge and below, and the rest of
// the page below it stays empty.
QScrollArea *pageScroll(const QString &scrollName, QWidget *box);
