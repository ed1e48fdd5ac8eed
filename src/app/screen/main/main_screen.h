#pragma once

#include <QWidget>

class AppDrawer;

/*
 * The page of the legacy main route: only the expanded fallback sidebar. A
 * web-view item's key is not loaded anywhere; the page stays as it was.
 */
class MainScreen : public QWidget
{
    Q_OBJECT

public:
    explicit MainScreen(QWidget *parent = nullptr);

    AppDrawer *drawer() const { return m_drawer; }

private:
    AppDrawer *m_drawer;
};
