#pragma once

#include <functional>
#include <limits>

#include "datatable.h"

#include <QAbstractButton>
#include <QHash>
#include <QPixmap>

class QPainter;
class StyledText;

/*
 * One heading of the table: its label in the heading style and, for a column
 * that sorts, a gap of 4 and the sort mark. Only sortable headings (and those
 * with a tap of their own) take taps; they are Tab stops too, taken by Enter
 * and Space. An info icon is a small button of its own beside the label,
 * with its own stop.
 * A heading narrower than its label wraps it onto a second line (and closes
 * that with an ellipsis when even two lines are too few); its icons always
 * stay whole.
 */
class DatatableHeading : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Mark { none, unsorted, ascending, descending };

    DatatableHeading(const QString &label, Mark mark, Qt::Alignment alignment, QWidget *parent);

    // An icon after the label of a heading that takes taps without sorting.
    void setTapIcon(const IconLook &icon);
    // An icon before the label.
    void setLeadingIcon(const IconLook &icon);

    Mark mark() const { return m_mark; }
    // Where its label stands, and so where the column's cells stand.
    Qt::Alignment alignment() const { return m_alignment; }
    // True when the heading shows that label, mark and icons (so a rebuild
    // of the table may keep it).
    bool looksLike(const QString &label,
                   Mark mark,
                   Qt::Alignment alignment,
                   bool info,
                   const std::optional<IconLook> &tap,
                   const std::optional<IconLook> &leading) const;
    QSize sizeHint() const override;
    // The narrowest the heading may become: its icons and its label on two lines.
    QSize minimumSizeHint() const override;
    // True when the label does not show whole at the current width.
    bool isLabelCut() const;

    // Shows the info icon after the label; a tap on it runs onInfo.
    void setInfoTap(std::function<void()> onInfo);
    bool hasInfo() const { return bool(m_onInfo); }
    // Where the info icon stands, in the heading's coordinates (empty without one).
    QRectF infoRect() const;
    // The info icon's button (nullptr without one).
    QAbstractButton *infoButton() const { return m_infoButton; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The label as drawn at the current width: its lines and its box.
    struct LabelShape
    {
        int forWidth = -1;
        QSizeF size;
        bool cut = false;
    };
    const LabelShape &labelShape() const;
    double iconsWidth() const;
    double leadingWidth() const;
    static void paintIcon(QPainter &painter,
                          const IconLook &icon,
                          QPixmap &cache,
                          double ratio,
                          double x,
                          double centreY);
    double contentWidth() const;
    double contentLeft() const;
    // Sortable or tappable: a control of its own, with its Tab stop.
    void takeTaps();
    void placeInfoButton();

    Mark m_mark;
    Qt::Alignment m_alignment;
    std::function<void()> m_onInfo;
    QAbstractButton *m_infoButton = nullptr;
    bool m_infoPressed = false;
    std::optional<IconLook> m_tapIcon;
    // Shaping the label is the costly part of a heading; its one-line size
    // never changes, its wrapped shape only with the width.
    QSizeF m_labelSize;
    double m_twoLineWidth = 0;
    mutable LabelShape m_shape;
    mutable QPixmap m_tapPixmap;
    std::optional<IconLook> m_leadingIcon;
    mutable QPixmap m_leadingPixmap;
};

/*
 * The table itself, inside the horizontal scroll view: heading row, data rows
 * of a fixed height, row backgrounds and dividers. A column's preferred width
 * is that of its widest cell; a table narrower than its space spreads the rest
 * evenly over the columns. A table wider than its space first takes width from
 * the columns of texts (the widest first; their cells wrap or close with an
 * ellipsis and show the whole text as a tooltip), never from a column holding
 * an action (a button, link or icon), which keeps its whole width. Then the
 * room at its ends narrows, and last the gaps between its columns. Only when
 * all of these are at their narrowest does the table scroll sideways.
 * A table without rows says so in one row under its headings.
 */
class DatatableGrid : public QWidget
{
    Q_OBJECT

public:
    explicit DatatableGrid(QWidget *parent = nullptr);
    ~DatatableGrid() override;

    struct Content
    {
        QList<DatatableColumn> columns;
        QList<DatatableRow> rows;
        double rowHeight = 82;
        bool striped = false;
        std::optional<int> sortColumnIndex;
        bool sortAscending = false;
    };
    // Replaces everything; the old cells are deleted once control returns to
    // the event loop (one of them may be the button whose tap led here).
    void setContent(Content content);

    int rowCount() const { return m_rows.size(); }
    int columnCount() const { return m_columns.size(); }
    DatatableHeading *heading(int column) const { return m_headings.value(column); }
    QWidget *cell(int row, int column) const;
    // The fill of a data row; transparent when it has none.
    QColor rowBackground(int row) const;
    // The width the columns need without any spread space.
    int naturalWidth() const { return m_naturalWidth; }
    // The narrowest the table may become before it scrolls sideways.
    int narrowestWidth() const { return m_minimumWidth; }
    // True for a column that holds an action in some row: it never gives way.
    bool isActionColumn(int column) const { return m_actionColumns.value(column); }
    // A column's left edge and width as laid out now.
    int columnLeft(int column) const;
    int columnWidth(int column) const;
    // The part of the table its scroll view shows (in the table's
    // coordinates): a table that scrolls keeps its trailing action columns
    // pinned to the visible right edge.
    void setVisibleSpan(int left, int visibleWidth);
    bool isPinned(int column) const { return column >= m_pinnedFrom && column < m_columns.size(); }
    // The most of the visible width pinned actions may take: two fifths,
    // enough for one labelled button beside its gap at the narrowest window
    // with the sidebar open, and room left for the columns that scroll.
    static constexpr double pinnedShare = 0.40;
    // True when the trailing actions of a table that scrolls are not pinned
    // because they would take more than that share.
    bool areActionsTooWideToPin() const { return m_actionsTooWideToPin; }
    // How much of the visible right end the pinned columns take (0: none).
    int pinnedWidth() const;
    int contentHeight() const;
    // The line that stands in the rows' place when there are none.
    StyledText *emptyText() const { return m_emptyText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    // The columns and the pinned actions have their places (again): what
    // lies over them (the table's fades) follows.
    void placed();
    // A heading that held the keyboard focus was taken (Enter or Space):
    // told before its sort or tap runs.
    void headingTakenByKeyboard(int column);

private:
    friend class DatatablePinBackdrop;

    void measure();
    void fitColumns();
    void placeChildren();
    void placeColumn(int column);
    void placePinned();
    void paintRows(QPainter &painter, const QRect &dirty, int left, int width) const;
    bool fillsItself() const;

    QList<DatatableColumn> m_columns;
    QList<DatatableRow> m_rows;
    QList<DatatableHeading *> m_headings;
    double m_rowHeight = 82;
    bool m_striped = false;
    QList<int> m_naturalColumnWidths;
    QList<int> m_minimumColumnWidths;
    // The widths at which every value of a column shows on one line where
    // its screen let it wrap (the natural width otherwise).
    QList<int> m_wholeColumnWidths;
    // Each cell's width at its screen's caps, and with its texts on one line.
    struct CellWidths
    {
        int preferred = 0;
        int whole = 0;
    };
    QHash<const QWidget *, CellWidths> m_cellWidths;
    QList<bool> m_actionColumns;
    QList<double> m_columnWidths;
    QList<double> m_columnLefts;
    int m_naturalWidth = 0;
    int m_minimumWidth = 0;
    StyledText *m_emptyText = nullptr;
    QList<double> m_naturalLefts;
    int m_pinnedFrom = std::numeric_limits<int>::max();
    int m_visibleLeft = 0;
    int m_visibleWidth = 0;
    QWidget *m_pinBackdrop = nullptr;
    bool m_actionsTooWideToPin = false;
};
