#pragma once

#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/datatable_grid.h"

#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <optional>

/*
 * What a picture of a table screen must show: at 1366x768 and wider no table
 * scrolls sideways, and at every size each column holding actions lies wholly
 * in view (neither cut by the window or a scrolled viewport, nor narrower than
 * its buttons ask), and the cells of each row share the row's middle. The render tests of the table
 * screens call it on each shot.
 */
namespace RenderChecks {

inline QStringList tableFaults(const QWidget *window);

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

} // namespace TableChecksDetail

inline QStringList tableFaults(const QWidget *window)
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
        // The cells of a row share its middle, so their texts share a line:
        // a cell whose box sits lower than its neighbours' reads as a row apart.
        for (int r = 0; r < grid->rowCount(); ++r) {
            std::optional<int> middle;
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QWidget *cell = grid->cell(r, c);
                if (!cell || !cell->isVisibleTo(window))
                    continue;
                const int at = cell->geometry().top() + cell->geometry().bottom();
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
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (!grid->isActionColumn(c))
                continue;
            const QString label = grid->heading(c) ? grid->heading(c)->text() : QString();
            const QRect column(grid->columnLeft(c), 0, grid->columnWidth(c), grid->height());
            const QRect shown = visibleAcross(grid, column.left(), column.width(), window);
            if (shown.left() != column.left() || shown.right() != column.right()) {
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
                const int asked = std::max(cell->sizeHint().width(), cell->minimumWidth());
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
