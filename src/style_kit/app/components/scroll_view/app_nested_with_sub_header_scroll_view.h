#pragma once

#include <QWidget>

class QScrollArea;

/*
 * A scroll view with two pinned headers above its body: a bar of no height
 * whose background is the sub-header (so the sub-header never shows), then a
 * 56-high raised bar with the tab header at its top centre. The body scrolls
 * under them. The view owns its scroll position for its lifetime.
 */
class AppNestedWithSubHeaderScrollView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kToolbarHeight = 56;

    AppNestedWithSubHeaderScrollView(QWidget *subHeader,
                                     QWidget *tabHeader,
                                     QWidget *body,
                                     QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *subHeaderBar() const { return m_subHeaderBar; }
    QWidget *tabHeaderBar() const { return m_tabHeaderBar; }

private:
    QWidget *m_subHeaderBar;
    QWidget *m_tabHeaderBar;
    QScrollArea *m_scroll;
};
