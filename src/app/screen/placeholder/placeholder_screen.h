#pragma once

#include <QWidget>

/*
 * The page of a route whose screen is not built yet: its route name, centred.
 * The route's own screen replaces it in the page builder when it lands.
 */
class PlaceholderScreen : public QWidget
{
    Q_OBJECT

public:
    explicit PlaceholderScreen(const QString &routeName, QWidget *parent = nullptr);
    QString routeName() const { return m_routeName; }

private:
    QString m_routeName;
};
