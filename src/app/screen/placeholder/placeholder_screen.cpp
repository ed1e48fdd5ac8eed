/*
 * Fills the page with a single heading, the route name exactly as it was passed in, kept at
 * mid-height by equal stretches above and below.
 */
#include "placeholder_screen.h"

#include "app/widgets/ttext_heading.h"

#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const QString &routeName, QWidget *parent)
    : QWidget(parent)
    , m_routeName(routeName)
{
    setObjectName(QStringLiteral("placeholderScreen"));
    auto *name = new TtextHeading(routeName, 20, 500);
    name->setObjectName(QStringLiteral("placeholderRouteName"));
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(name);
    column->addStretch(1);
}
