#include "splash_screen.h"

#include "app/native_splash.h"
#include "app/widgets/spinner.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/route/session_validator.h"
#include "system/services/app_local_storage.h"
#include "utils/app_timer.h"
#include "utils/font_family.h"
#include "utils/package_info.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

namespace {

const QColor kBox(AppColors::lightBlue);
const QColor kSpinner(AppColors::spinnerGrey);
const QColor kVersionInk(AppColors::secondaryText);
constexpr double kSpinnerSize = 36;
constexpr double kSpinnerStroke = 4;
constexpr double kLogoGap = 35;

QFont versionFont()
{
    QFont font(FontFamily::mulish);
    font.setPixelSize(24);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent)
    , m_logo(AppPicture::load(
          appResourcePath(QStringLiteral("assets/images/logo_talvyn_connect_new.svg"))))
    , m_pageFade(new QVariantAnimation(this))
    , m_indicatorFade(new QVariantAnimation(this))
    , m_ticker(new SpinnerTicker(this))
{
    setObjectName(QStringLiteral("splashScreen"));
    m_pageFade->setStartValue(0.0);
    m_pageFade->setEndValue(1.0);
    m_pageFade->setDuration(kFadeInMs);
    m_indicatorFade->setStartValue(1.0);
    m_indicatorFade->setEndValue(0.0);
    m_indicatorFade->setDuration(kFadeOutMs);
    for (QVariantAnimation *fade : {m_pageFade, m_indicatorFade})
        connect(fade, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    m_ticker->setRunning(true);

    initPlatformState();
}

SplashScreen::~SplashScreen() = default;

QString SplashScreen::versionText() const
{
    return QStringLiteral("Version ") + m_version;
}

QCoro::Task<> SplashScreen::initPlatformState()
{
    QPointer<SplashScreen> self(this);
    const QString version = PackageInfo::version();
    m_version = version;
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    co_await store->saveAppVersion(version);
    if (!self)
        co_return;
    m_frameCallbackPending = true;
    if (isVisible())
        afterNextFrame();
    checkSession();
}

void SplashScreen::afterNextFrame()
{
    m_frameCallbackPending = false;
    QTimer::singleShot(0, this, [this] {
        m_pageVisible = true;
        m_pageFade->start();
        // The cover is the window's, not the page's: it goes even when the
        // page has already been replaced.
        AppTimer::singleShot(
            kCoverDelayMs, &NativeSplash::instance(), [] { NativeSplash::instance().remove(); });
    });
}

QCoro::Task<> SplashScreen::checkSession()
{
    QPointer<SplashScreen> self(this);
    // The navigator's check is the session's: the token manager, refreshing a
    // token inside its refresh window before it answers.
    SessionValidator *validator = AppNavigator::instance().sessionValidator();
    // A co_await inside ?: is one of the shapes g++ 12 miscompiles; branch instead.
    bool valid = false;
    if (validator)
        valid = co_await validator->validateAccessToken();
    if (!self)
        co_return;
    if (valid) {
        m_signInValid = true;
        hideIndicator();
        co_return;
    }
    AppTimer::singleShot(kSignedOutDelayMs, this, [this] { hideIndicator(); });
}

void SplashScreen::hideIndicator()
{
    if (!m_indicatorVisible)
        return;
    m_indicatorVisible = false;
    m_indicatorFade->start();
    // The navigation follows the fade-out (the animation only paints); it runs
    // once, since the indicator turns invisible only once.
    AppTimer::singleShot(kFadeOutMs, this, [this] { navigateToNextPage(); });
}

void SplashScreen::navigateToNextPage()
{
    if (m_navigated)
        return;
    m_navigated = true;
    m_ticker->setRunning(false);
    if (m_signInValid)
        AppNavigator::instance().clearAndPush(DashboardRoute());
    else
        AppNavigator::instance().clearAndPush(LoginRoute());
}

void SplashScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_built) {
        m_built = true;
        // Only the first call of the run counts: later windows and resizes
        // change no metric.
        AppQuery::instance().init(QSizeF(window()->size()));
    }
    if (m_frameCallbackPending)
        afterNextFrame();
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    const double pageOpacity = m_pageVisible ? m_pageFade->currentValue().toDouble() : 0.0;
    const AppQuery &query = AppQuery::instance();
    if (pageOpacity <= 0 || !query.isInitialized())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(pageOpacity);
    // The box and the logo follow the window (one resized or maximised by the
    // window manager while the splash shows); the kit's metrics stay those of
    // the first build.
    const QRectF box(rect());
    painter.fillRect(box, kBox);

    // The logo, the gap and the spinner, centred as one column.
    const QSizeF natural = m_logo.naturalSize();
    const double logoWidth = box.width() * 0.2;
    const double logoHeight =
        natural.width() > 0 ? logoWidth * natural.height() / natural.width() : 0;
    const double columnHeight = logoHeight + kLogoGap + kSpinnerSize;
    const double top = box.center().y() - columnHeight / 2;
    m_logo.paint(painter,
                 QRectF(box.center().x() - logoWidth / 2, top, logoWidth, logoHeight),
                 AppBoxFit::contain);

    const double fade = m_indicatorVisible ? 1.0 : m_indicatorFade->currentValue().toDouble();
    painter.setOpacity(pageOpacity * fade);
    const QRectF spinner(box.center().x() - kSpinnerSize / 2,
                         top + logoHeight + kLogoGap,
                         kSpinnerSize,
                         kSpinnerSize);
    Spinner::paint(painter, spinner, kSpinner, kSpinnerStroke, Spinner::clockMsecs());

    // The version line at the bottom, a spacing step above the edge.
    painter.setFont(versionFont());
    painter.setPen(kVersionInk);
    const QFontMetricsF metrics(painter.font());
    const double bottom = box.bottom() - AppSpacer::instance().md();
    painter.drawText(QRectF(box.left(), bottom - metrics.height(), box.width(), metrics.height()),
                     Qt::AlignCenter,
                     versionText());
}
