#pragma once

class QLayout;
class QScrollArea;

/*
 * A scrolling column whose content stays clear of its scroll bar: while the
 * bar shows, the column's right margin grows by `gap`, so the bar never
 * touches a text, a badge or a border at the content's right edge; without a
 * bar the content keeps the whole width.
 */
namespace ScrollGutter {

void keep(QScrollArea *scroll, QLayout *column, int gap = 12);

} // namespace ScrollGutter
