/*
 * Shows a widget in a top-level window of its own and lets a test wait until that window is
 * active.
 */
#include "component_env.h"

#include <QTest>
#include <QVBoxLayout>

namespace ComponentEnv {

Host::Host(QWidget *content, QSize size)
    : m_window(new QWidget)
{
    m_window->setObjectName(QStringLiteral("testHost"));
    auto *column = new QVBoxLayout(m_window);
    column->addWidget(content);
    // Takes up the spare height, so the content sits at the top.
    column->addStretch(1);
    m_window->resize(size);
    m_window->show();
    m_window->activateWindow();
}

bool Host::ready() const
{
    return QTest::qWaitForWindowActive(m_window);
}

} // namespace ComponentEnv
