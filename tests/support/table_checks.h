#pragma once

#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/datatable_grid.h"
#include "app/components/shared/datatable/datatable_pager.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/ttooltip.h"
#include "app/widgets/whole_text.h"

#include "style_kit/system/style/theme/app_colors.h"

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

/*
 * What a picture of a table screen must show: at 1366x768 and wider no table
 * scrolls sideways, and at every size each column holding actions lies wholly
 * in view (neither cut by the window or a scrolled viewport, nor narrower than
 * its buttons ask), pinned actions take no more than about two fifths of the
 * table, and the cells of each row share the row's middle. Every column at
 * least partly in view is drawn there (judged by the pixels: no blank strip
 * where its heading or cells would show), clipped by the table's edge, a fade
 * or the pinned actions; a column wholly in view lies under no fade. No text
 * is broken inside a word, no value closed with an ellipsis below the width
 * it asks for, nor a line with its tooltip while the table has room left to
 * give it, nor a value wrapped where its column has room for its one line. A table is never lower
 * than its heading and rows, and its pagination lies below them. The render tests of the table
 * screens call it on each shot, and sweptTableFaults at a few sideways scroll positions.
 */
namespace RenderChecks {

// scrolledByCheck: the tables were scrolled sideways by the check itself,
// past where a page shows them; an action column that scrolls (one that is
// not pinned) may then lie out of view.
inline QStringList tableFaults(const QWidget *window, bool scrolledByCheck = false);

namespace TableChecksDetail {

// The part of the span [left, left + width) of `widget` (in its own x
// coordinates) that its ancestors up to `window` leave visible sideways. Up
// and down are not judged: a table that the page has scrolled out of view is
// reached by scrolling, not cut (the cut-widget check judges a viewport that
// cannot scroll).
inline QRect visibleAcross(const QWidget *widget, int left, int width, const QWidget *window)
{
    QRect shown(left, 0, width, 1);
    int offset = 0;
    const QWidget *child = widget;
    while (child && child != window) {
        offset += child->x();
        const QWidget *parent = child->parentWidget();
        if (!parent)
            break;
        shown &= QRect(-offset, 0, parent->width(), 1);
        child = parent;
    }
    return shown;
}

inline QString nameOf(const QWidget *widget)
{
    QString name = widget->objectName();
    for (const QWidget *up = widget->parentWidget(); up && name == QLatin1String("datatable");
         up = up->parentWidget()) {
        if (!up->objectName().isEmpty())
            name = up->objectName() + QLatin1Char('/') + name;
    }
    return name;
}

// Twice the height, in the cell's parent, of the middle of what the cell
// shows: a styled text drawn at the top of a taller box shows its lines
// there, not in the box's middle, so its ink is what counts.
inline int middleOf(const QWidget *cell)
{
    const QRect box = cell->geometry();
    if (!qobject_cast<const StyledText *>(cell) || box.isEmpty())
        return box.top() + box.bottom();
    const QImage shot = const_cast<QWidget *>(cell)->grab().toImage();
    const QColor ground = shot.pixelColor(0, 0);
    int first = -1;
    int last = -1;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixelColor(x, y) != ground) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    if (first < 0)
        return box.top() + box.bottom();
    // The ink of the letters (no descender counted apart) against the box:
    // a line's ink sits about its middle.
    const double ratio = shot.devicePixelRatio();
    const int ink = 2 * box.top() + int(std::lround((first + last) / ratio));
    // Letters sit a little above or below their line's middle by their
    // shapes; only a text away from its box's middle is judged by its ink.
    const int boxMiddle = box.top() + box.bottom();
    return std::abs(ink - boxMiddle) <= 8 ? boxMiddle : ink;
}

// The visible texts of a cell (the cell itself or inside it).
template<typename Text>
QList<const Text *> textsOf(const QWidget *cell, const QWidget *window)
{
    QList<const Text *> texts;
    if (const auto *own = qobject_cast<const Text *>(cell))
        texts.append(own);
    for (const Text *inner : cell->findChildren<const Text *>()) {
        if (inner->isVisibleTo(window))
            texts.append(inner);
    }
    return texts;
}

// Where the text, laid out at its width, breaks a line inside a word
// ("BAMBAN" / "G"): the two pieces, or nothing.
inline QString splitWord(const StyledText *text)
{
    const QString whole = text->text();
    const QList<int> starts =
        WholeText::lineStarts(whole, text->textStyle(), text->maxLines(), text->width());
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, whole);
    for (const int start : starts) {
        if (start <= 0 || start >= whole.size() || whole.at(start - 1) == QLatin1Char('\n'))
            continue;
        breaks.setPosition(start);
        if (!breaks.isAtBoundary())
            return whole.left(start).section(QLatin1Char(' '), -1) + QStringLiteral(" / ") +
                   whole.mid(start).section(QLatin1Char(' '), 0, 0);
    }
    return {};
}

// Whether the text sits in a tooltip that shows it whole on hover.
inline bool tipped(const QWidget *text)
{
    for (const QWidget *up = text->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const TTooltip *>(up))
            return true;
    }
    return false;
}

// Why a text of a cell shows less than it should, or nothing: closed with
// an ellipsis at a width below the one it asks for itself (a width the
// screen set for it, with its tooltip, may cut by design).
inline QString cutValue(const QWidget *widget)
{
    if (const auto *text = qobject_cast<const StyledText *>(widget)) {
        int asked = std::min(WholeText::wholeWidth(text), text->sizeHint().width());
        // A box the screen fixed, whose tooltip shows the whole text.
        if (tipped(text))
            asked = std::min(asked, text->maximumWidth());
        if (text->isElided() && text->width() < asked)
            return QStringLiteral("\"%1\" closes with an ellipsis at %2 px (shows whole at %3)")
                .arg(text->text().left(40))
                .arg(text->width())
                .arg(asked);
    } else if (const auto *label = qobject_cast<const ElidedLabel *>(widget)) {
        // A one-line label with its tooltip closes with an ellipsis by design
        // when the window leaves its column less than the whole line.
        const int asked = std::min(label->sizeHint().width(), label->maximumWidth());
        if (label->isElided() && label->width() < asked && !tipped(label))
            return QStringLiteral("\"%1\" closes with an ellipsis at %2 px (shows whole at %3)")
                .arg(label->text().left(40))
                .arg(label->width())
                .arg(asked);
    }
    return {};
}

// Why a text of a cell wraps (or closes) short of its one line while its
// column leaves it room for that line, or nothing: a value broken over two
// lines beside spare room reads as two values. What stands after the text in
// its cell keeps its room; a width the screen fixed (minimum and maximum
// alike) is a box by design.
inline QString wrappedInRoomyPlace(const StyledText *text,
                                   const QWidget *cell,
                                   const DatatableGrid *grid,
                                   int column)
{
    const int line = text->sizeHint().width();
    if (text->width() >= line || text->minimumWidth() == text->maximumWidth())
        return {};
    const int start = text->mapTo(grid, QPoint(0, 0)).x() - grid->columnLeft(column);
    const int after = std::max(0,
                               cell->mapTo(grid, QPoint(cell->width(), 0)).x() -
                                   text->mapTo(grid, QPoint(text->width(), 0)).x());
    const int place = grid->columnWidth(column) - start - after;
    if (line > place)
        return {};
    return QStringLiteral("\"%1\" wraps at %2 px in a place of %3 px that holds its one line "
                          "of %4 px")
        .arg(text->text().left(40))
        .arg(text->width())
        .arg(place)
        .arg(line);
}

// Why a line closed with an ellipsis by design (with its tooltip) could show
// more, or nothing: its cell got less than it asks while the table still
// holds room it could give (wider than its narrowest: a column or a gap
// above its least). Its tooltip is for a window that leaves no room.
inline QString
cutWithRoomLeft(const ElidedLabel *label, const QWidget *cell, const DatatableGrid *grid)
{
    if (!label->isElided() || !tipped(label))
        return {};
    const int asked =
        std::clamp(cell->sizeHint().width(), cell->minimumWidth(), cell->maximumWidth());
    const int room = grid->width() - grid->narrowestWidth();
    if (cell->width() >= asked || room <= 1)
        return {};
    return QStringLiteral("\"%1\" closes with an ellipsis at %2 px (shows whole at %3) while "
                          "the table could give %4 px")
        .arg(label->text().left(40))
        .arg(label->width())
        .arg(label->sizeHint().width())
        .arg(room);
}

// Why a line shown cut could have been shown whole, or nothing: its column
// leaves room for the whole line from where the line starts, yet the line
// was given less (a cell that asked for its narrowest, not its own width).
inline QString cutInRoomyPlace(const ElidedLabel *label, const DatatableGrid *grid, int column)
{
    // A width the screen fixed for the line is its place (a reference cut
    // at a set width, whole in its tooltip).
    if (!label->isElided() || label->minimumWidth() == label->maximumWidth())
        return {};
    const int start = label->mapTo(grid, QPoint(0, 0)).x() - grid->columnLeft(column);
    const int place = grid->columnWidth(column) - start;
    const int whole = label->sizeHint().width();
    if (whole > place)
        return {};
    return QStringLiteral("\"%1\" is cut to \"%2\" at %3 px in a place of %4 px that holds "
                          "its %5 px")
        .arg(label->text().left(40), label->shownText().left(40))
        .arg(label->width())
        .arg(place)
        .arg(whole);
}

// Why an empty line edit shows its placeholder cut ("Masukkan kata s..."), or
// nothing: the placeholder is drawn in the edit's text box, between its text
// margins and the edit's own two pixels a side, closed with an ellipsis when
// it is wider.
inline QString placeholderCut(const QLineEdit *edit)
{
    if (!edit || !edit->text().isEmpty() || edit->placeholderText().isEmpty())
        return {};
    constexpr int editMargin = 2; // QLineEdit's own room beside its text, each side
    const QMargins margins = edit->textMargins();
    int frame = 0;
    if (edit->hasFrame())
        frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const int room = edit->contentsRect().width() - margins.left() - margins.right() -
                     2 * editMargin - 2 * frame;
    const int asked = QFontMetrics(edit->font()).horizontalAdvance(edit->placeholderText());
    if (asked <= room)
        return {};
    return QStringLiteral("the placeholder \"%1\" of %2 needs %3 px, its field leaves %4")
        .arg(edit->placeholderText(), edit->objectName())
        .arg(asked)
        .arg(room);
}

// The most of a table's visible width its pinned actions may take: about a
// third, so the columns scrolling beside them keep room to be read.
inline int pinnedRoomAllowed(int visibleWidth)
{
    return int(std::ceil(visibleWidth * DatatableGrid::pinnedShare)) + 1;
}

// The faults of what a scrolling table shows between its edges: a column
// wholly in view under a fade, pinned actions that take most of the table.
inline void
shownFaults(const Datatable *table, const QString &name, const QWidget *window, QStringList &faults)
{
    const DatatableGrid *grid = table->grid();
    const QWidget *viewport = grid->parentWidget();
    const int shownLeft = table->horizontalScrollBar()->value();
    const int visibleWidth = viewport ? viewport->width() : grid->width();
    int shownRight = shownLeft + visibleWidth;
    const auto *backdrop = grid->findChild<const QWidget *>(QStringLiteral("datatablePinBackdrop"));
    const bool pinned = backdrop && backdrop->isVisibleTo(window);
    if (pinned) {
        shownRight = std::min(shownRight, backdrop->x());
        const int taken = shownLeft + visibleWidth - backdrop->x();
        if (taken > pinnedRoomAllowed(visibleWidth))
            faults << QStringLiteral("%1: the pinned actions take %2 of the table's %3 px")
                          .arg(name)
                          .arg(taken)
                          .arg(visibleWidth);
    }
    QList<QRect> fades;
    for (const char *fadeName : {"datatableLeftFade", "datatableRightFade"}) {
        const auto *fade = table->findChild<const QWidget *>(QLatin1String(fadeName));
        if (fade && fade->isVisibleTo(window) && fade->width() > 0)
            fades.append(QRect(fade->x() + shownLeft, fade->y(), fade->width(), fade->height()));
    }
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isPinned(c))
            continue;
        const int left = grid->columnLeft(c);
        const int right = left + grid->columnWidth(c) - 1;
        if (left < shownLeft || right >= shownRight)
            continue; // cut by an edge: a fade may tell that it runs on
        for (const QRect &fade : std::as_const(fades)) {
            if (fade.left() <= right && fade.right() >= left) {
                faults << QStringLiteral("%1: column %2 \"%3\", wholly in view, lies under an "
                                         "edge fade")
                              .arg(name)
                              .arg(c)
                              .arg(grid->heading(c) ? grid->heading(c)->text() : QString());
                break;
            }
        }
    }
}

// Whether the pixel differs from the ground it stands on by more than the
// smoothing of an edge.
inline bool isInk(QRgb pixel, QRgb ground)
{
    constexpr int slack = 24;
    return std::abs(qRed(pixel) - qRed(ground)) > slack ||
           std::abs(qGreen(pixel) - qGreen(ground)) > slack ||
           std::abs(qBlue(pixel) - qBlue(ground)) > slack;
}

// The columns of x (in the part's own coordinates) where the part, drawn
// alone on its ground, shows something, within the rows [top, bottom].
inline QList<bool> inkOf(const QWidget *part, QRgb ground, int top, int bottom)
{
    QImage alone(part->size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(ground);
    const_cast<QWidget *>(part)->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
    QList<bool> ink(part->width(), false);
    for (int x = 0; x < alone.width(); ++x) {
        for (int y = std::max(0, top); y <= std::min(bottom, alone.height() - 1) && !ink[x]; ++y)
            ink[x] = isInk(alone.pixel(x, y), ground);
    }
    return ink;
}

// Judged by the pixels of the table as drawn: a column partly or wholly in
// view (between the table's edges, beside the pinned actions, outside the
// fades and the sideways bar) shows its heading and cells there. A part of
// it that would show something in that strip but leaves it blank is a
// column not drawn.
inline void
blankFaults(const Datatable *table, const QString &name, const QWidget *window, QStringList &faults)
{
    const DatatableGrid *grid = table->grid();
    if (grid->columnCount() == 0)
        return;
    const QWidget *viewport = grid->parentWidget();
    const int value = table->horizontalScrollBar()->value();
    // The strip of the grid that the table shows, in the grid's coordinates.
    const QRect across =
        visibleAcross(grid, value, viewport ? viewport->width() : grid->width(), window);
    int judgedLeft = across.left();
    int judgedRight = across.right();
    const auto *backdrop = grid->findChild<const QWidget *>(QStringLiteral("datatablePinBackdrop"));
    if (backdrop && backdrop->isVisibleTo(window))
        judgedRight = std::min(judgedRight, backdrop->x() - 1);
    // Under a fade what lies beneath shows paler towards the edge: its
    // inner quarter (three quarters or more of the ink's contrast) is judged.
    for (const char *fadeName : {"datatableLeftFade", "datatableRightFade"}) {
        const auto *fade = table->findChild<const QWidget *>(QLatin1String(fadeName));
        if (!fade || !fade->isVisibleTo(window) || fade->width() <= 0)
            continue;
        const int left = grid->mapFrom(table, fade->mapTo(table, QPoint(0, 0))).x();
        const int outer = fade->width() * 3 / 4;
        if (left <= judgedLeft + 1)
            judgedLeft = std::max(judgedLeft, left + outer);
        else
            judgedRight = std::min(judgedRight, left + fade->width() - outer - 1);
    }
    if (judgedRight - judgedLeft < 4)
        return;
    // The sideways bar lies over the bottom of what the page shows.
    int barTop = grid->height();
    const auto *bar = table->findChild<const QScrollBar *>(QStringLiteral("datatableScrollBar"));
    if (bar && bar->isVisibleTo(window))
        barTop = grid->mapFrom(table, bar->mapTo(table, QPoint(0, 0))).y();

    QImage drawn(table->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(AppColors::white);
    const_cast<Datatable *>(table)->render(&drawn);
    const QPoint gridAt = grid->mapTo(table, QPoint(0, 0));
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isPinned(c))
            continue;
        QList<QPair<const QWidget *, QRgb>> parts;
        if (grid->heading(c))
            parts.append({grid->heading(c), AppColors::divider});
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QColor fill = grid->rowBackground(r);
            if (const QWidget *cell = grid->cell(r, c))
                parts.append({cell, fill.alpha() == 255 ? fill.rgb() : AppColors::white});
        }
        for (const auto &[part, ground] : std::as_const(parts)) {
            const QRect box = part->geometry();
            const int left = std::max(box.left(), judgedLeft);
            const int right = std::min(box.right(), judgedRight);
            // The lines between rows stay out of what is judged, and so does
            // what lies below the table's own bottom (a table squeezed by its
            // page shows fewer rows: not a column left blank).
            const int top = box.top() + 2;
            const int bottom =
                std::min({box.bottom() - 2, barTop - 1, table->height() - 1 - gridAt.y()});
            if (right - left < 4 || bottom < top)
                continue;
            const QList<bool> ink = inkOf(part, ground, top - box.top(), bottom - box.top());
            int expected = 0;
            int shown = 0;
            for (int x = left; x <= right; ++x) {
                if (!ink.value(x - box.left()))
                    continue;
                ++expected;
                const int at = gridAt.x() + x;
                for (int y = gridAt.y() + top; y <= gridAt.y() + bottom; ++y) {
                    if (at >= 0 && at < drawn.width() && y >= 0 && y < drawn.height() &&
                        isInk(drawn.pixel(at, y), ground)) {
                        ++shown;
                        break;
                    }
                }
            }
            if (expected >= 3 && shown * 4 < expected) {
                faults << QStringLiteral("%1: column %2 \"%3\" is blank where it is in view "
                                         "(x %4..%5 of the table scrolled to %6; %7 of %8 "
                                         "columns of ink drawn)")
                              .arg(name)
                              .arg(c)
                              .arg(grid->heading(c) ? grid->heading(c)->text() : QString())
                              .arg(left - value)
                              .arg(right - value)
                              .arg(value)
                              .arg(shown)
                              .arg(expected);
                break;
            }
        }
    }
}

// Texts of the table split inside a word or cut short.
inline void
textFaults(const Datatable *table, const QString &name, const QWidget *window, QStringList &faults)
{
    const DatatableGrid *grid = table->grid();
    for (int c = 0; c < grid->columnCount(); ++c) {
        const DatatableHeading *heading = grid->heading(c);
        if (heading && heading->isVisibleTo(window) && heading->isLabelCut())
            faults << QStringLiteral("%1: heading %2 \"%3\" is cut")
                          .arg(name)
                          .arg(c)
                          .arg(heading->text());
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QWidget *cell = grid->cell(r, c);
            if (!cell || !cell->isVisibleTo(window))
                continue;
            for (const StyledText *text : textsOf<StyledText>(cell, window)) {
                if (const QString split = splitWord(text); !split.isEmpty())
                    faults << QStringLiteral("%1: cell %2 of column %3 breaks a word: %4")
                                  .arg(name)
                                  .arg(r)
                                  .arg(c)
                                  .arg(split);
                QString cut = cutValue(text);
                if (cut.isEmpty())
                    cut = wrappedInRoomyPlace(text, cell, grid, c);
                if (!cut.isEmpty())
                    faults << QStringLiteral("%1: cell %2 of column %3: %4")
                                  .arg(name)
                                  .arg(r)
                                  .arg(c)
                                  .arg(cut);
            }
            for (const QLineEdit *edit : textsOf<QLineEdit>(cell, window)) {
                if (const QString cut = placeholderCut(edit); !cut.isEmpty())
                    faults << QStringLiteral("%1: cell %2 of column %3: %4")
                                  .arg(name)
                                  .arg(r)
                                  .arg(c)
                                  .arg(cut);
            }
            for (const ElidedLabel *label : textsOf<ElidedLabel>(cell, window)) {
                QString cut = cutValue(label);
                if (cut.isEmpty())
                    cut = cutWithRoomLeft(label, cell, grid);
                if (cut.isEmpty())
                    cut = cutInRoomyPlace(label, grid, c);
                if (!cut.isEmpty())
                    faults << QStringLiteral("%1: cell %2 of column %3: %4")
                                  .arg(name)
                                  .arg(r)
                                  .arg(c)
                                  .arg(cut);
            }
        }
    }
}

// The faults of a table its page gives less height than it needs: the
// rows then run on below the table's own bottom, where nothing draws them,
// and the pagination bar, placed by the table's layout within that bottom,
// lies over the rows. The table's own height is judged, not what a page that
// scrolls shows of it (reached by scrolling, not cut).
inline void squeezeFaults(const Datatable *table, const QString &name, QStringList &faults)
{
    const auto *area = table->findChild<const QWidget *>(QStringLiteral("datatableArea"));
    if (!area)
        return;
    const QRect rows = area->geometry();
    const int needed = table->grid()->contentHeight();
    if (rows.height() < needed || rows.bottom() >= table->height())
        faults << QStringLiteral("%1 shows %2 px of its %3 px of heading and rows (%4 rows): "
                                 "squeezed by its page")
                      .arg(name)
                      .arg(std::max(0, std::min(rows.bottom() + 1, table->height()) - rows.top()))
                      .arg(needed)
                      .arg(table->grid()->rowCount());
    const DatatablePager *pager = table->pager();
    if (pager && pager->isVisibleTo(table)) {
        const QRect bar = pager->geometry();
        if (bar.intersects(rows))
            faults << QStringLiteral("%1: the pagination at y %2 lies over the rows (%3..%4)")
                          .arg(name)
                          .arg(bar.top())
                          .arg(rows.top())
                          .arg(rows.bottom());
        else if (bar.bottom() >= table->height())
            faults << QStringLiteral("%1: the pagination at y %2 runs past the table's "
                                     "bottom (%3)")
                          .arg(name)
                          .arg(bar.top())
                          .arg(table->height());
    }
}

} // namespace TableChecksDetail

inline QStringList tableFaults(const QWidget *window, bool scrolledByCheck)
{
    using namespace TableChecksDetail;
    QStringList faults;
    const bool roomy = window->width() >= 1366 && window->height() >= 768;
    const auto tables = window->findChildren<Datatable *>();
    for (const Datatable *table : tables) {
        if (!table->isVisibleTo(window))
            continue;
        const DatatableGrid *grid = table->grid();
        const QString name = nameOf(table);
        const auto *bar = table->findChild<QScrollBar *>(QStringLiteral("datatableScrollBar"));
        if (roomy && bar && bar->isVisibleTo(window)) {
            faults << QStringLiteral("%1 scrolls sideways at %2x%3: needs %4 px, has %5")
                          .arg(name)
                          .arg(window->width())
                          .arg(window->height())
                          .arg(grid->width())
                          .arg(table->width());
        }
        squeezeFaults(table, name, faults);
        shownFaults(table, name, window, faults);
        blankFaults(table, name, window, faults);
        textFaults(table, name, window, faults);
        // The cells of a row share its middle, so their texts share a line:
        // a cell whose box sits lower than its neighbours' reads as a row apart.
        for (int r = 0; r < grid->rowCount(); ++r) {
            std::optional<int> middle;
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QWidget *cell = grid->cell(r, c);
                if (!cell || !cell->isVisibleTo(window))
                    continue;
                const int at = middleOf(cell);
                if (!middle) {
                    middle = at;
                } else if (std::abs(at - *middle) > 2) { // twice the middle: 1 px of slack
                    faults << QStringLiteral("%1: cell %2 of column %3 \"%4\" sits %5 px off "
                                             "the middle of row %2")
                                  .arg(name)
                                  .arg(r)
                                  .arg(c)
                                  .arg(grid->heading(c) ? grid->heading(c)->text() : QString())
                                  .arg((at - *middle) / 2.0);
                }
            }
        }
        // Under a centred heading a cell's text reads as the column's only
        // when it is centred too: judged by the ink of each, drawn alone.
        for (int c = 0; c < grid->columnCount(); ++c) {
            const DatatableHeading *heading = grid->heading(c);
            if (!heading || !(heading->alignment() & Qt::AlignHCenter))
                continue;
            const auto middleOfInk = [](const QWidget *part) -> std::optional<double> {
                const QList<bool> ink = inkOf(part, qRgb(255, 255, 255), 0, part->height() - 1);
                const qsizetype first = ink.indexOf(true);
                const qsizetype last = ink.lastIndexOf(true);
                if (first < 0)
                    return std::nullopt;
                return part->x() + (first + last) / 2.0;
            };
            const std::optional<double> headingMiddle = middleOfInk(heading);
            if (!headingMiddle)
                continue;
            for (int r = 0; r < grid->rowCount(); ++r) {
                const QWidget *cell = grid->cell(r, c);
                if (!cell || !cell->isVisibleTo(window))
                    continue;
                const std::optional<double> cellMiddle = middleOfInk(cell);
                if (cellMiddle && std::abs(*cellMiddle - *headingMiddle) > 6) {
                    faults << QStringLiteral("%1: cell %2 of column %3 \"%4\" stands %5 px off "
                                             "the middle of its centred heading")
                                  .arg(name)
                                  .arg(r)
                                  .arg(c)
                                  .arg(heading->text())
                                  .arg(*cellMiddle - *headingMiddle);
                    break; // one row tells the column
                }
            }
        }
        // A fade tells that columns run on under the pinned actions: drawn
        // over the actions themselves it fades their first letters.
        const auto *backdrop = grid->findChild<QWidget *>(QStringLiteral("datatablePinBackdrop"));
        // The sideways bar moves what scrolls: run through the pinned
        // actions, it crosses buttons that stay where they are.
        if (bar && backdrop && bar->isVisibleTo(window) && backdrop->isVisibleTo(window)) {
            const QRect barAt(bar->mapTo(table, QPoint(0, 0)), bar->size());
            const QRect actionsAt(backdrop->mapTo(table, QPoint(0, 0)), backdrop->size());
            if (barAt.intersects(actionsAt))
                faults << QStringLiteral("%1: the sideways scroll bar runs %2 px through the "
                                         "pinned actions")
                              .arg(name)
                              .arg(barAt.intersected(actionsAt).width());
        }
        const auto *fade = table->findChild<QWidget *>(QStringLiteral("datatableRightFade"));
        if (backdrop && fade && backdrop->isVisibleTo(window) && fade->isVisibleTo(window) &&
            fade->width() > 0) {
            const int fadeRight = fade->mapTo(table, QPoint(fade->width(), 0)).x();
            const int actionsLeft = backdrop->mapTo(table, QPoint(0, 0)).x();
            if (fadeRight > actionsLeft) {
                faults << QStringLiteral("%1: the right fade reaches %2 px into the pinned "
                                         "actions")
                              .arg(name)
                              .arg(fadeRight - actionsLeft);
            }
        }
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (!grid->isActionColumn(c))
                continue;
            const QString label = grid->heading(c) ? grid->heading(c)->text() : QString();
            const QRect column(grid->columnLeft(c), 0, grid->columnWidth(c), grid->height());
            const QRect shown = visibleAcross(grid, column.left(), column.width(), window);
            // Trailing actions too wide to pin scroll with the rest: they
            // are reached whole by scrolling to them.
            bool trailing = true;
            for (int after = c; after < grid->columnCount(); ++after)
                trailing = trailing && grid->isActionColumn(after);
            const QWidget *view = grid->parentWidget();
            const bool reachedByScrolling = (scrolledByCheck && !grid->isPinned(c)) ||
                                            (trailing && grid->areActionsTooWideToPin() && view &&
                                             column.width() <= view->width());
            if (!reachedByScrolling &&
                (shown.left() != column.left() || shown.right() != column.right())) {
                faults << QStringLiteral("%1: action column %2 \"%3\" shows %4 of its %5 px")
                              .arg(name)
                              .arg(c)
                              .arg(label)
                              .arg(std::max(0, shown.width()))
                              .arg(column.width());
                continue;
            }
            for (int r = 0; r < grid->rowCount(); ++r) {
                const QWidget *cell = grid->cell(r, c);
                if (!cell || !cell->isVisibleTo(window))
                    continue;
                // A cell that gives up room beside its actions says how narrow
                // it may become by its own minimum.
                const bool givesWay =
                    cell->minimumWidth() > 0 && cell->minimumWidth() < cell->sizeHint().width();
                const int asked = givesWay
                                      ? cell->minimumWidth()
                                      : std::max(cell->sizeHint().width(), cell->minimumWidth());
                const QRect placed = cell->geometry();
                if (placed.width() < std::min(asked, cell->maximumWidth()) ||
                    placed.left() < column.left() || placed.right() > column.right()) {
                    faults << QStringLiteral("%1: action cell %2 of column %3 \"%4\" is cut "
                                             "(%5 px of %6, at %7 in a column at %8..%9)")
                                  .arg(name)
                                  .arg(r)
                                  .arg(c)
                                  .arg(label)
                                  .arg(placed.width())
                                  .arg(asked)
                                  .arg(placed.left())
                                  .arg(column.left())
                                  .arg(column.right());
                }
            }
        }
    }
    return faults;
}

// The faults of the tables under `window` at a few sideways scroll positions
// of each table that scrolls: its start, two notches of a wheel on, the
// middle, two notches short of its end, and its end. Each table is left
// where it was.
inline QStringList sweptTableFaults(const QWidget *window)
{
    QStringList faults = tableFaults(window);
    const auto tables = window->findChildren<Datatable *>();
    for (Datatable *table : tables) {
        QScrollBar *position = table->horizontalScrollBar();
        if (!table->isVisibleTo(window) || position->maximum() <= 0)
            continue;
        const int was = position->value();
        const int notches = 2 * position->singleStep() * 3;
        const int end = position->maximum();
        QList<int> stops{0, std::min(notches, end), end / 2, std::max(0, end - notches), end};
        std::sort(stops.begin(), stops.end());
        stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
        for (const int value : std::as_const(stops)) {
            position->setValue(value);
            const QString at = QStringLiteral(" (scrolled to %1 of %2)").arg(value).arg(end);
            for (const QString &fault : tableFaults(window, value != was))
                faults << fault + at;
        }
        position->setValue(was);
    }
    return faults;
}

// Records a failure of the running test (and returns false) when the tables
// under `window` show a fault; like the other checks it does not leave the
// caller, so a helper that returns a picture can check too.
inline bool checkTables(const QWidget *window, const char *file, int line)
{
    const QStringList faults = tableFaults(window);
    return QTest::qVerify(faults.isEmpty(),
                          "no table scrolls sideways or cuts its actions",
                          qPrintable(faults.join(QStringLiteral("; "))),
                          file,
                          line);
}

} // namespace RenderChecks

#define CHECK_TABLES(window) RenderChecks::checkTables((window), __FILE__, __LINE__)
