#include "information_page.h"

#include "app/components/shared/footer/footer.h"
#include "app/widgets/slim_scroll_bar.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

InformationPage::InformationPage(QWidget *topBar, bool withFooter, QWidget *parent)
    : QWidget(parent)
    , m_topBar(topBar)
    , m_scroll(new QScrollArea(this))
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    if (m_topBar)
        page->addWidget(m_topBar);

    m_scroll->setObjectName(QStringLiteral("informationPageScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // The page follows the window's width down to its narrowest content (the office's
    // map beside its address); a window narrower than that scrolls sideways.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    makeSlimScrollBar(m_scroll->verticalScrollBar(), 8);
    makeSlimScrollBar(m_scroll->horizontalScrollBar(), 8);
    page->addWidget(m_scroll, 1);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("informationPageContent"));
    content->setAutoFillBackground(true);
    content->setPalette(white);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    column->addLayout(m_body);
    if (withFooter) {
        m_footer = new Footer;
        column->addWidget(m_footer);
    }
    // A short column keeps its natural height; the rest of the page stays white.
    column->addStretch(1);
    m_scroll->setWidget(content);
}
