#pragma once

#include <QWidget>

/*
 * The first page, shown by the router before anything enters the history: a
 * busy spinner while the app starts. Once its first frame is up it removes the
 * start-up cover and opens the dashboard through the navigator, whose sign-in
 * check turns that into the login page when nobody is signed in.
 */
class SplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_started = false;
};
