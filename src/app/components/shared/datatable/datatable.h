#pragma once

#include "app/widgets/icon_look.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class DatatableGrid;
class DatatablePager;
class QScrollArea;
class QScrollBar;
class QWheelEvent;

// Told the column's index and the direction asked for.
using DatatableSortCallback = std::function<void(int columnIndex, bool ascending)>;

struct DatatableColumn
{
    QString label;
    bool numeric = false;         // numeric columns align their heading and cells to the end
    DatatableSortCallback onSort; // none: the heading takes no tap and shows no mark
    std::optional<Qt::Alignment> headingAlignment;
    // A small info icon after the heading's label; a tap on it runs this (not the sort).
    std::function<void()> onInfo;
    // A heading that does not sort may still take a tap (to explain the
    // column, say), shown by an icon after its label.
    std::function<void()> onTap;
    std::optional<IconLook> trailingIcon;
    // An icon before the label (a gap of 4 between), drawn whatever the taps.
    std::optional<IconLook> leadingIcon;
};

struct DatatableRow
{
    QList<QWidget *> cells;      // the table takes ownership
    std::optional<QColor> color; // ignored by striped tables
};

struct DatatableParams
{
    int rowsPerPage = 0;
    bool sortAscending = false;
    std::optional<int> sortColumnIndex;
    int totalRows = 0;
    QList<DatatableColumn> columns;
    QList<DatatableRow> rows;
    std::function<void(int page)> onPageChanged;
    double rowHeight = 82;
    bool showPagination = false;
    std::optional<int> currentPage;
    bool isStriped = false;
};

/*
 * The list screens' one table: a heading row, the rows the caller hands in
 * (shown as given: the table never sorts, filters or slices), horizontal
 * scrolling with fades at the edges that hide content, sort marks, optional
 * zebra rows and an optional pagination bar. It fits its columns to its width
 * first (see DatatableGrid) and scrolls only past that, its actions pinned in
 * view. The caller fetches a page, keeps
 * the sort state and gives both back through setParams; the table keeps only
 * its current page and scroll position across such rebuilds.
 */
class Datatable : public QWidget
{
    Q_OBJECT

public:
    static constexpr double headingHeight = 42;
    static constexpr double columnSpacing = 32;
    static constexpr double horizontalMargin = 24;
    static constexpr int fadeWidth = 50;

    explicit Datatable(DatatableParams params, QWidget *parent = nullptr);

    // A rebuild by the parent: new columns and rows (the old cells go). A given
    // currentPage that differs from the table's is adopted without a callback.
    void setParams(DatatableParams params);

    // Sets the page, redraws, then tells onPageChanged (even for the same page).
    void goToPage(int page);

    int currentPage() const { return m_page; }
    int totalPage() const;
    bool isLeftFadeShown() const { return m_leftFadeShown; }
    bool isRightFadeShown() const { return m_rightFadeShown; }

    // The shared horizontal scroll position.
    QScrollBar *horizontalScrollBar() const;
    DatatableGrid *grid() const { return m_grid; }
    DatatablePager *pager() const { return m_pager; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void applyParams();
    // Brings the table's new height to the widgets that hold it, at once.
    void layOutHolders();
    void placeOverlays();
    void placeOverlayBar();
    bool scrollsSideways(QWheelEvent *wheel);
    void updateFades();
    void syncOverlayBar();
    void showVisibleSpan();
    void placeFades();
    void focusChanged(QWidget *now);
    void bringIntoView(QWidget *focused);
    void restoreHeadingFocus();

    DatatableParams m_params;
    int m_page = 1;
    bool m_leftFadeShown = false;
    bool m_rightFadeShown = false;
    // The heading the keyboard sorted by: the focus comes back to it once
    // the sorted rows are in, unless the user has moved on.
    int m_refocusHeading = -1;

    QWidget *m_area;
    QScrollArea *m_scroll;
    QScrollBar *m_overlayBar;
    QWidget *m_leftFade;
    QWidget *m_rightFade;
    DatatableGrid *m_grid;
    DatatablePager *m_pager;
};
