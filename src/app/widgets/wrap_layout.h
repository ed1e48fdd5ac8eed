#pragma once

#include "width_memo.h"

#include <QLayout>
#include <QList>

/*
 * Lays its items out left to right and starts a new run below when the next
 * item would pass the right edge, like words on a line. Each item keeps its
 * own size hint; `spacing` lies between items of a run, `runSpacing` between
 * runs. Its height follows the width it is given.
 */
class WrapLayout : public QLayout
{
public:
    WrapLayout(int spacing, int runSpacing, QWidget *parent = nullptr);
    ~WrapLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

    // The number of runs the items take at that width.
    int runCount(int width) const;

private:
    // Places the items (when `apply`) and answers the height used and the runs.
    int arrange(const QRect &rect, bool apply, int *runs = nullptr) const;

    QList<QLayoutItem *> m_items;
    int m_runSpacing;
    // Each height measures every item: kept until the items or their hints
    // change.
    mutable WidthMemo<int> m_heights;
};
