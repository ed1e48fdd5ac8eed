#pragma once

#include "table_filter_rules.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>

class QScrollArea;
class TableFilter;

// One row of the dropdown: a radio, a check box or a plain selectable year or month.
class TableFilterRow : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Kind { radio, checkbox, plain };

    TableFilterRow(Kind kind, TableFilterOption option, TableFilter *filter, QWidget *parent);

    Kind kind() const { return m_kind; }
    const TableFilterOption &option() const { return m_option; }
    // Chosen (radio, plain) or ticked (check box), as drawn now.
    bool isChosen() const;

    QSize sizeHint() const override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    TableFilterOption m_option;
    QPointer<TableFilter> m_filter;
};

/*
 * The open dropdown of a TableFilter: a popup window under the chip with the
 * heading, the scrolling body and the actions. A tap outside closes it and
 * reports nothing. It deletes itself once closed. It opens scrolled to the
 * chosen row, and the row under the keys is always in view. By keys: opened
 * by them, it has the keys on the chosen row (else the first); opened by a
 * click, it holds them itself until an arrow takes them to that row or Tab
 * to the first. The arrows move between rows, Enter or Space takes a row
 * (ticks a box), Tab goes on to the actions and Enter applies; Escape closes
 * it.
 */
class TableFilterDropdown : public QFrame
{
    Q_OBJECT

public:
    explicit TableFilterDropdown(TableFilter *filter);

    QList<TableFilterRow *> rows() const;
    // The chosen row (the first ticked one), else the first.
    TableFilterRow *startRow() const;
    // Scrolls the body so that the row shows whole.
    void revealRow(TableFilterRow *row);
    // Places the dropdown with its left edge under the chip's and its top 4
    // below the chip, kept in the chip's window and off the chip.
    void placeUnder(QWidget *chip);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<TableFilter> m_filter;
    QScrollArea *m_body = nullptr;
    int m_bodyHeight = 0; // the body's height when the window has room
    int m_rowHeight = 0;
};
