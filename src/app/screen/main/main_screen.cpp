/*
 * Places an AppDrawer at the start of a row and leaves the rest empty; a key containing http that
 * reaches the drawer's callback repaints the page, and other keys do nothing there.
 */
#include "main_screen.h"

#include "app/components/global/app_drawer.h"

#include <QHBoxLayout>

MainScreen::MainScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mainScreen"));
    m_drawer = new AppDrawer(
        std::nullopt,
        std::nullopt,
        true,
        [this](const QString &key) {
            // An address only redraws the page; nothing loads it here.
            if (key.contains(QLatin1String("http")))
                update();
        },
        std::nullopt,
        this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_drawer);
    row->addStretch(1);
}
