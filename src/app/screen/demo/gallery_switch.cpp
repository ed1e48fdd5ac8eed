#include "gallery_switch.h"

#include "style_kit/system/style/theme/app_colors.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QPainter>

namespace {
constexpr int kWidth = 46;
constexpr int kHeight = 26;
constexpr int kThumbInset = 3;
const QColor kOffTrack(AppColors::outline);
} // namespace

GallerySwitch::GallerySwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(AppTheme::active(), &AppTheme::changed, this, qOverload<>(&QWidget::update));
}

QSize GallerySwitch::sizeHint() const
{
    return {kWidth, kHeight};
}

void GallerySwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0.5, 0.5, kWidth - 1, kHeight - 1);
    p.setPen(hasFocus() ? QPen(AppTheme::active()->dynamicTextBlack(), 1) : Qt::NoPen);
    p.setBrush(isChecked() ? AppTheme::active()->dynamicPrimaryColor() : kOffTrack);
    p.drawRoundedRect(track, kHeight / 2.0, kHeight / 2.0);

    const double side = kHeight - 2 * kThumbInset;
    const double x = isChecked() ? kWidth - kThumbInset - side : kThumbInset;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, kThumbInset, side, side));
}
