#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;

/*
 * The row above a framed page's content: sidebar toggle, back, forward and
 * refresh, each with a hint below it. Back and forward are greyed out and do
 * nothing while not enabled; the toggle and refresh always act.
 */
class GlobalActionHeader : public QWidget
{
    Q_OBJECT

public:
    GlobalActionHeader(std::function<void()> onBack,
                       std::function<void()> onForward,
                       std::function<void()> onRefresh,
                       std::function<void()> onToggleSidebar,
                       bool isBackEnabled,
                       bool isForwardEnabled,
                       bool isSidebarExpanded,
                       QWidget *parent = nullptr);

    QAbstractButton *toggleButton() const { return m_toggle; }
    QAbstractButton *backButton() const { return m_back; }
    QAbstractButton *forwardButton() const { return m_forward; }
    QAbstractButton *refreshButton() const { return m_refresh; }

private:
    QAbstractButton *m_toggle;
    QAbstractButton *m_back;
    QAbstractButton *m_forward;
    QAbstractButton *m_refresh;
};
