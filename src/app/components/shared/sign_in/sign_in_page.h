#pragma once

#include <QSizeF>

class QWidget;

// What the three sign-in pages share in how they stand in the window.
namespace SignInPage {

// A white page of two equal halves: the marketing pane left, the form right.
void layOutHalves(QWidget *page, QWidget *copyPane, QWidget *formPane);
// The size the sign-in scale reads: the window's, or the page's own while
// the page is not in a window yet.
QSizeF windowSize(const QWidget *page);

} // namespace SignInPage
