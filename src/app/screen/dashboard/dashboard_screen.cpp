#include "dashboard_screen.h"

#include "app/widgets/reading_focus_order.h"

#include "app/components/global/app_bar_view.h"
#include "app/components/shared/footer/footer.h"
#include "app/components/shared/tutorial_floating_button.h"
#include "dashboard_section_vm.h"
#include "dashboard_sections.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

DashboardScreen::DashboardScreen(QWidget *parent)
    : QWidget(parent)
    , m_mainVM(new DashboardMainSectionVM(this))
    , m_secondVM(new DashboardSecondSectionVM(this))
{
    setObjectName(QStringLiteral("dashboardScreen"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    m_outer = new QVBoxLayout(this);
    // The scroll runs to the window's bottom edge, the help button floating
    // over its lower right.
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("dashboardScroll"));
    // Not a Tab stop of its own: it scrolls to whatever control takes the focus.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("dashboardContent"));
    content->setAutoFillBackground(true);
    content->setPalette(palette);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_main = new DashboardMainSection(m_mainVM, content);
    m_second = new DashboardSecondSection(m_secondVM, content);
    column->addWidget(m_main);
    column->addWidget(m_second);
    column->addWidget(new Footer(1440, content));
    column->addStretch(1);
    m_scroll->setWidget(content);
    m_outer->addWidget(m_scroll, 1);

    connect(m_scroll->verticalScrollBar(),
            &QScrollBar::valueChanged,
            this,
            &DashboardScreen::onScrolled);

    m_tutorial = new TutorialFloatingButton(this);
    m_tutorial->setObjectName(QStringLiteral("dashboardTutorialFloatingButton"));
    placeTutorialButton();
}

void DashboardScreen::onScrolled(int offset)
{
    if (offset > kTopBarThreshold && !m_showAppBar) {
        m_showAppBar = true;
        // The dashboard's bar: no home icon, no divider, no service logos.
        // It lies over the top of the scroll rather than above it: pushed
        // down by the bar, the whole page would jump under the user's wheel.
        // Made once and then shown and hidden: the same logo stays the same
        // stop of the Tab round, and its sign-in check is not made again.
        if (!m_appBar) {
            m_appBar = new AppBarView(false, false, {}, this);
            // Its logo, Tutorial link and account menu repeat the header's,
            // which Tab reaches at the top of the page: Tab passes the bar
            // by, so the round is the same whether it shows or not.
            m_appBar->setProperty(ReadingFocusOrder::kPassedBy, true);
        }
        // A control that Tab brings into view stops below the bar.
        m_scroll->setProperty(ReadingFocusOrder::kCoveredTop, AppBarView::kHeight);
        placeAppBar();
        m_appBar->show();
    } else if (offset <= kTopBarThreshold && m_showAppBar) {
        m_showAppBar = false;
        m_scroll->setProperty(ReadingFocusOrder::kCoveredTop, 0);
        m_appBar->hide();
    }
    placeTutorialButton();
}

void DashboardScreen::placeAppBar()
{
    if (!m_showAppBar)
        return;
    // Over the page but not its scroll bar.
    m_appBar->setGeometry(0, 0, m_scroll->viewport()->width(), AppBarView::kHeight);
    // The bar's logo stands where the header's does, so the eye does not
    // jump across a wide window when the bar comes.
    const QWidget *logo = m_main->findChild<QWidget *>(QStringLiteral("dashboardHeaderLogo"));
    const QWidget *home = m_appBar->findChild<QWidget *>(QStringLiteral("appBarHomeButton"));
    if (logo && home && home->layout() && m_appBar->layout()) {
        const int barLogoInset = home->layout()->contentsMargins().left();
        const int side = std::max(0, logo->mapTo(this, QPoint()).x() - barLogoInset);
        m_appBar->layout()->setContentsMargins(side, 0, side, 0);
    }
    m_appBar->raise();
}

void DashboardScreen::placeTutorialButton()
{
    m_tutorial->placeIn(rect());
}

void DashboardScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeAppBar();
    placeTutorialButton();
}
