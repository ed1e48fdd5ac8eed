/*
 * Paints the shared arc at the current clock time and runs its ticker only between the show and
 * hide events, so a hidden spinner has no timer.
 */
#include "tcircular_progress_indicator.h"

#include "app/widgets/spinner.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QPainter>

TcircularProgressIndicator::TcircularProgressIndicator(QWidget *parent)
    : QWidget(parent)
    , m_ticker(new SpinnerTicker(this))
{
    setObjectName(QStringLiteral("circularProgressIndicator"));
}

void TcircularProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The arc needs a square: a widget of 60 by 36 gets a box of 36 starting at x = 12.
    const double side = qMin(width(), height());
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    Spinner::paint(painter, box, QColor(AppColors::primary), 4, Spinner::clockMsecs());
}

void TcircularProgressIndicator::showEvent(QShowEvent *event)
{
    m_ticker->setRunning(true);
    QWidget::showEvent(event);
}

void TcircularProgressIndicator::hideEvent(QHideEvent *event)
{
    m_ticker->setRunning(false);
    QWidget::hideEvent(event);
}
