#include "elided_label.h"

#include "utils/general_utils.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

ElidedLabel::ElidedLabel(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ElidedLabel::setText(const QString &text)
{
    m_text = text;
    m_line = GeneralUtils::oneLine(text);
    updateGeometry();
    update();
}

void ElidedLabel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

double ElidedLabel::lineWidth() const
{
    // The advance in the font the line is drawn in, not rounded: a whole
    // pixel less than a text's fractional width cuts its last letters.
    return QFontMetricsF(font()).horizontalAdvance(m_line);
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    update();
}

bool ElidedLabel::isElided() const
{
    return lineWidth() > width();
}

QString ElidedLabel::shownText() const
{
    return isElided() ? QFontMetricsF(font()).elidedText(m_line, m_elideMode, width()) : m_line;
}

QSize ElidedLabel::sizeHint() const
{
    return {int(std::ceil(lineWidth())), fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, fontMetrics().height()};
}

void ElidedLabel::changeEvent(QEvent *event)
{
    // A font set later (a style, a polish) changes the width the line asks for.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(m_color);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shownText());
}
