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

/*
 * A page whose content keeps its width and place whether its scroll bar shows
 * or not: while the bar is away, the column's right margin keeps the bar's
 * room empty. Rows that load, a filter that empties a list or a section that
 * opens then never move the content sideways under the pointer.
 */
void keepBarRoom(QScrollArea *scroll, QLayout *column);

} // namespace ScrollGutter
