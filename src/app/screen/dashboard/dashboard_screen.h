#pragma once

#include <QWidget>

class AppBarView;
class DashboardMainSection;
class DashboardMainSectionVM;
class DashboardSecondSection;
class DashboardSecondSectionVM;
class QScrollArea;
class QVBoxLayout;
class TutorialFloatingButton;

/*
 * The home page after sign-in: one vertical scroll of the main services, the
 * supporting services and the footer, without the page frame. The top bar
 * appears once the page has scrolled more than 150 px and goes again at 150 or
 * less; the floating help button opens the dashboard's guide.
 */
class DashboardScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTopBarThreshold = 150;

    explicit DashboardScreen(QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }
    // The top bar while shown, else nullptr.
    AppBarView *appBar() const { return m_showAppBar ? m_appBar : nullptr; }
    bool isTopBarShown() const { return m_showAppBar; }
    DashboardMainSection *mainSection() const { return m_main; }
    DashboardSecondSection *secondSection() const { return m_second; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onScrolled(int offset);
    void placeTutorialButton();
    void placeAppBar();

    DashboardMainSectionVM *m_mainVM;
    DashboardSecondSectionVM *m_secondVM;
    QVBoxLayout *m_outer;
    QScrollArea *m_scroll;
    DashboardMainSection *m_main;
    DashboardSecondSection *m_second;
    AppBarView *m_appBar = nullptr;
    TutorialFloatingButton *m_tutorial;
    bool m_showAppBar = false;
};
