#include "splash_screen.h"

#include "app/native_splash.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "style_kit/system/style/media_query/app_query.h"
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
    // The kit's scales are taken from the first window the app shows; a later
    // splash (or a resize) changes nothing.
    AppQuery::instance().init(QSizeF(window()->size()));
    QTimer::singleShot(kCoverDelayMs, this, [] {
        NativeSplash::instance().remove();
        AppNavigator::instance().clearAndPush(DashboardRoute());
    });
}
