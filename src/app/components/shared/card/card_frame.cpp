#include "card_frame.h"

#include "style_kit/system/style/focus_look.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QCursor>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>

CardFrame::CardFrame(double radius, QColor border, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_radius(radius)
    , m_border(std::move(border))
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // A button would not shrink below its hint; a card's text wraps instead.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_bands = {{-1, QColor(Qt::white)}};
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A copy: the callback may replace the card.
        if (const auto tap = m_onTap)
            tap();
    });
}

void CardFrame::setBands(QList<Band> bands)
{
    m_bands = std::move(bands);
    update();
}

void CardFrame::setBorderColor(const QColor &color)
{
    m_border = color;
    update();
}

void CardFrame::passTapsThrough(QWidget *content)
{
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A button's own hints know nothing of its layout; the layout's are the card's.
QSize CardFrame::sizeHint() const
{
    const QSize hint = layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
    return hint.expandedTo(minimumSize()).boundedTo(maximumSize());
}

QSize CardFrame::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QAbstractButton::minimumSizeHint();
}

bool CardFrame::pointerOver() const
{
    // A wheel scroll moves cards under a still pointer without telling them
    // that it left; the pointer's own position settles it.
    return underMouse() && rect().contains(mapFromGlobal(QCursor::pos()));
}

void CardFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);
    painter.save();
    painter.setClipPath(shape);
    int top = 0;
    for (const Band &band : std::as_const(m_bands)) {
        const int h = band.height < 0 ? height() - top : band.height;
        painter.fillRect(QRect(0, top, width(), h), band.fill);
        top += h;
    }
    if (isDown())
        painter.fillRect(rect(), AppColors::withAlpha(AppColors::primary, 28));
    else if (pointerOver() || FocusLook::shows(this))
        painter.fillRect(rect(), AppColors::withAlpha(AppColors::primary, 12));
    painter.restore();
    painter.setPen(QPen(m_border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}
