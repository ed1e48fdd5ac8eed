#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class AppAnimatedStack;
class ScrollableNavigationBar;

/*
 * The component gallery: the product logo bar, one demonstration page of the
 * style kit at a time and a scrolling bottom bar with one item per page. All
 * pages are built when the gallery opens and live as long as it, so what a
 * developer changed on a page is still there when it is shown again. Reached
 * only by pushing its route in code; it calls no backend and stores nothing.
 */
class DemoScreen : public QWidget
{
    Q_OBJECT

public:
    explicit DemoScreen(QWidget *parent = nullptr);

    // The bar's labels in page order.
    static QStringList itemLabels();

    int selectedIndex() const { return m_selected; }
    const QList<QWidget *> &pages() const { return m_pages; }
    QWidget *page(int index) const { return m_pages.value(index); }
    AppAnimatedStack *stack() const { return m_stack; }
    ScrollableNavigationBar *navigationBar() const { return m_bar; }

private:
    void select(int index);

    int m_selected = 0;
    QList<QWidget *> m_pages;
    AppAnimatedStack *m_stack;
    ScrollableNavigationBar *m_bar;
};
