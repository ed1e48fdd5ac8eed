#pragma once

#include <functional>

#include "datatable.h"

#include <QAbstractButton>

/*
 * One heading of the table: its label in the heading style and, for a column
 * that sorts, a gap of 4 and the sort mark. Only sortable headings take taps.
 */
class DatatableHeading : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Mark { none, unsorted, ascending, descending };

    DatatableHeading(const QString &label, Mark mark, Qt::Alignment alignment, QWidget *parent);

    // An icon after the label of a heading that takes taps without sorting.
    void setTapIcon(const IconLook &icon);

    Mark mark() const { return m_mark; }
    QSize sizeHint() const override;

    // Shows the info icon after the label; a tap on it runs onInfo.
    void setInfoTap(std::function<void()> onInfo);
    bool hasInfo() const { return bool(m_onInfo); }
    // Where the info icon stands, in the heading's coordinates (empty without one).
    QRectF infoRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double contentWidth() const;
    double contentLeft() const;

    Mark m_mark;
    Qt::Alignment m_alignment;
    std::function<void()> m_onInfo;
    bool m_infoPressed = false;
    std::optional<IconLook> m_tapIcon;
};

/*
 * The table itself, inside the horizontal scroll view: heading row, data rows
 * of a fixed height, row backgrounds and dividers. Columns are as wide as
 * their widest cell; a table narrower than its space spreads the rest evenly
 * over the columns.
 */
class DatatableGrid : public QWidget
{
    Q_OBJECT

public:
    explicit DatatableGrid(QWidget *parent = nullptr);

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
    int contentHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void measure();
    void placeChildren();

    QList<DatatableColumn> m_columns;
    QList<DatatableRow> m_rows;
    QList<DatatableHeading *> m_headings;
    double m_rowHeight = 82;
    bool m_striped = false;
    QList<int> m_naturalColumnWidths;
    int m_naturalWidth = 0;
};
