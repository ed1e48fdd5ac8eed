#pragma once

#include "style_kit/app/components/image/app_picture.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QVariantAnimation;
class SpinnerTicker;

/*
 * The first page of every run. It fixes the kit's screen metrics from the
 * window at its first build, stores the running client's version (the login
 * page reads it), checks the stored sign-in, and after its fades replaces
 * itself with the dashboard (signed in) or the login page.
 *
 * Timeline: the page fades in over 300 ms once the version is stored; the
 * start-up cover goes 500 ms after that. When the check answers, the spinner
 * and the version line fade out over 500 ms (at once when signed in, 2 s
 * later when not); the navigation follows the end of that fade. The page
 * paints itself: a pale box of the fixed metrics' size with the logo, the
 * spinner and the version line.
 */
class SplashScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFadeInMs = 300;
    static constexpr int kFadeOutMs = 500;
    static constexpr int kCoverDelayMs = 500;
    static constexpr int kSignedOutDelayMs = 2000;

    explicit SplashScreen(QWidget *parent = nullptr);
    ~SplashScreen() override;

    bool isPageVisible() const { return m_pageVisible; }
    bool isIndicatorVisible() const { return m_indicatorVisible; }
    bool isSignInValid() const { return m_signInValid; }
    QString versionText() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> initPlatformState();
    QCoro::Task<> checkSession();
    void afterNextFrame();
    void hideIndicator();
    void navigateToNextPage();

    AppPicture m_logo;
    QString m_version;
    bool m_pageVisible = false;
    bool m_indicatorVisible = true;
    bool m_signInValid = false;
    bool m_built = false;
    bool m_frameCallbackPending = false;
    bool m_navigated = false;
    QVariantAnimation *m_pageFade;
    QVariantAnimation *m_indicatorFade;
    SpinnerTicker *m_ticker;
};
