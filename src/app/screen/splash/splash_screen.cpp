#include "splash_screen.h"

#include "app/native_splash.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kCoverDelayMs = 500; // the cover stays this long after the first frame
}

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("splashScreen"));
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(new TcircularProgressIndicator(this), 0, Qt::AlignCenter);
    column->addStretch(1);
}

void SplashScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // SEAM: AppQuery::instance().init(window size) goes here when the kit lands;
    // the kit's scales are taken from the first window the app shows.
    QTimer::singleShot(kCoverDelayMs, this, [] {
        NativeSplash::instance().remove();
        AppNavigator::instance().clearAndPush(DashboardRoute());
    });
}
