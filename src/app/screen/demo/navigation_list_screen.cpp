/*
 * Keeps a bottom navigation bar at the foot of a fixed page and moves its selection to the index
 * its callback reports.
 */
#include "navigation_list_screen.h"

#include "style_kit/app/components/navigation/app_bottom_navigation_bar.h"

#include <QAbstractButton>
#include <QVBoxLayout>

NavigationListScreen::NavigationListScreen(QWidget *parent)
    : GalleryPage(Body::fixed, parent)
{
    setObjectName(QStringLiteral("navigationListScreen"));
    m_bar = new AppBottomNavigationBar(m_currentIndex, [this](int index) {
        m_currentIndex = index;
        m_bar->setCurrentIndex(index);
    });
    m_bar->setObjectName(QStringLiteral("galleryBottomNavigationBar"));
    // Ends at the first index for which itemButton() gives null, so no item count is needed.
    for (int i = 0; QAbstractButton *item = m_bar->itemButton(i); ++i) {
        if (item->objectName().isEmpty())
            item->setObjectName(QStringLiteral("galleryBottomNavigationItem%1").arg(i));
    }
    column()->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the free height and pushes the bar down.
    column()->addStretch(1);
    addWidget(m_bar);
}
