/*
 * Builds service cards in three layouts from a header widget supplied by the caller and a
 * description. ServiceCard hands the tap callback to CardFrame, then its constructor chooses bands
 * and child widgets by type: main puts one ServiceCardMain body in the column, the other two stack
 * a head box on a foot box. The frame paints the bands underneath those boxes, so the band heights
 * and box heights must agree. The boxes and the body let mouse events through, which leaves the
 * frame as the tap target.
 */
#include "service_card.h"

#include "app/widgets/styled_text.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
const QColor kBorder(AppColors::border);
const QColor kFoot(AppColors::grey50);
// Shared by the frame, the grey body of the main layout and the arrow's square, so their corners
// stay alike.
constexpr double kRadius = 10;

// The description closes with an ellipsis where the card's fixed height would cut it.
StyledText *descriptionText(const QString &text, bool poppins, int maxLines)
{
    const AppTextStyleData style =
        poppins
            ? fixedTextStyle(FontFamily::poppins, 14, 400, QColor(AppColors::secondaryText), 1.5)
            : fixedTextStyle(FontFamily::mulish, 16, 400, QColor(AppColors::secondaryText), 1.25);
    auto *label = new StyledText(text, style, maxLines);
    label->setObjectName(QStringLiteral("serviceCardDescription"));
    return label;
}

// Wraps a layout in a widget the card's column can hold; a height of 0 or less leaves the height
// to the layout. Mouse transparency covers the children too, so header, text and arrow do not take
// the tap from the card.
QWidget *box(QLayout *layout, int height)
{
    auto *w = new QWidget;
    w->setLayout(layout);
    if (height > 0)
        w->setFixedHeight(height);
    CardFrame::passTapsThrough(w);
    return w;
}

// Header at the left, arrow at the right, aligned at the top.
QHBoxLayout *headerRow(QWidget *header, bool smallArrow, int inset)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(inset, inset, inset, inset);
    row->addWidget(header, 0, Qt::AlignLeft | Qt::AlignTop);
    // The stretch takes the spare width and so holds the arrow at the right edge.
    row->addStretch(1);
    row->addWidget(new ServiceCardArrow(smallArrow), 0, Qt::AlignTop);
    return row;
}

QVBoxLayout *footColumn(QWidget *description, int inset)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(inset, inset, inset, inset);
    column->addWidget(description, 0, Qt::AlignTop);
    // Spare height goes below the text, which keeps a short description at the top of the foot.
    // With the insets taken off, 108 leaves 60 for text and 90 leaves 58.
    column->addStretch(1);
    return column;
}
} // namespace

ServiceCardArrow::ServiceCardArrow(bool small, QWidget *parent)
    : QWidget(parent)
    , m_small(small)
{
    setObjectName(QStringLiteral("serviceCardArrow"));
    setFixedSize(36, 36);
}

void ServiceCardArrow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(shape, m_small ? QColor(AppColors::paleBlue) : QColor(AppColors::lightBlue));
    const double size = m_small ? 25 : 28;
    QRectF icon(0, 0, size, size);
    // Centred in the 36 square: the 25 icon has 5.5 free on each side, the 28 icon has 4.
    icon.moveCenter(QRectF(rect()).center());
    AppIcon::fromAsset(QStringLiteral("assets/icons/arrow_outward.svg"))
        .paint(painter, icon, QColor(AppColors::primary));
}

ServiceCardMain::ServiceCardMain(QWidget *header, const QString &description, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("serviceCardMain"));
    // 154 high; a narrow window, where the description wraps to more lines
    // than that leaves room for, makes the card taller instead of cutting it.
    setMinimumHeight(154);
    auto *left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(header, 0, Qt::AlignLeft);
    left->addSpacing(20);
    // The other layouts pass a limit of 3 or 2 lines; this one passes 0 because its height may
    // grow with the text.
    left->addWidget(descriptionText(description, false, 0));
    left->addStretch(1);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 24, 24, 24);
    row->addLayout(left, 1);
    row->addSpacing(16);
    row->addWidget(new ServiceCardArrow(false), 0, Qt::AlignTop);
}

void ServiceCardMain::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // This body covers the whole card and paints after it, so the inset of 1 leaves the frame's
    // 1-wide border visible.
    shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRadius, kRadius);
    painter.fillPath(shape, kFoot);
}

ServiceCard::ServiceCard(QWidget *header,
                         const QString &description,
                         ServiceCardType type,
                         std::function<void()> onTap,
                         QWidget *parent)
    : CardFrame(kRadius, kBorder, std::move(onTap), parent)
    , m_type(type)
{
    setObjectName(QStringLiteral("serviceCard"));
    // Fixed keeps the card at its size hint, which CardFrame takes from the column: the sum of the
    // two box heights. The main layout replaces this policy below.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    switch (type) {
    case ServiceCardType::main: {
        // Its height follows the description's lines (see ServiceCardMain).
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setBands({{-1, QColor(Qt::white)}});
        auto *body = new ServiceCardMain(header, description);
        passTapsThrough(body);
        column->addWidget(body);
        break;
    }
    case ServiceCardType::secondary:
        // The first band ends at 96, where the head box ends; change both together. The card is 96
        // + 108 = 204 high.
        setBands({{96, QColor(Qt::white)}, {-1, kFoot}});
        column->addWidget(box(headerRow(header, false, 24), 96));
        column->addWidget(box(footColumn(descriptionText(description, false, 3), 24), 108));
        break;
    case ServiceCardType::services:
        // A white head with the arrow over a grey foot with the description;
        // the card itself is the one stop and takes the tap, once.
        setBands({{106, QColor(Qt::white)}, {-1, kFoot}});
        // Head and foot add up to 106 + 90 = 196, and the 106 must match the white band above.
        column->addWidget(box(headerRow(header, true, 16), 106));
        column->addWidget(box(footColumn(descriptionText(description, true, 2), 16), 90));
        break;
    }
}
