#pragma once

#include "datatable_paging.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class QHBoxLayout;

// A page number in a 30 by 30 box, framed when it is the current page.
class DatatablePageButton : public QAbstractButton
{
    Q_OBJECT

public:
    DatatablePageButton(int page, bool highlighted, QWidget *parent = nullptr);

    int page() const { return m_page; }
    bool isHighlighted() const { return m_highlighted; }
    QSize sizeHint() const override { return {30, 30}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_page;
    bool m_highlighted;
};

// The previous or next chevron; grey and inert when disabled.
class DatatableArrowButton : public QAbstractButton
{
    Q_OBJECT

public:
    DatatableArrowButton(bool next, bool enabled, QWidget *parent = nullptr);

    QColor iconColor() const;
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_next;
};

/*
 * The pagination bar under the table: the items of DatatablePaging in one
 * row. A tap on a page or an enabled arrow asks for that page through
 * onPage; the bar is rebuilt only when its items change.
 */
class DatatablePager : public QWidget
{
    Q_OBJECT

public:
    explicit DatatablePager(std::function<void(int)> onPage, QWidget *parent = nullptr);

    void setPages(int currentPage, int totalPages);
    const QList<DatatablePageItem> &items() const { return m_items; }

private:
    std::function<void(int)> m_onPage;
    QList<DatatablePageItem> m_items;
    QList<QWidget *> m_widgets;
    QHBoxLayout *m_row;
    bool m_built = false;
};
