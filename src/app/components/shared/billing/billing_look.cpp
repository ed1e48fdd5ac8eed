/*
 * Builds the labels, cells, frame parameters and card that the pages put together. The cells go
 * through the same label and font helpers, so a change there reaches the values, captions and text
 * cells alike. Labels and cells are created without a parent: the caller has to put them in a
 * layout, which then takes ownership.
 */
#include "billing_look.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/shared/page_scroll.h"
#include "app/widgets/control_fonts.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/icon_look.h"
#include "app/widgets/kept_height_label.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

QString BillingLook::tr(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// The size is in pixels, not points, and the weight is the numeric one, such as 400 for normal.
QFont BillingLook::font(const QString &family, int pixelSize, int weight)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

QLabel *BillingLook::label(const QString &text, const QFont &font, const QColor &colour)
{
    auto *l = new KeptHeightLabel(text);
    l->setFont(font);
    // Plain text keeps a value that contains markup characters literal; by default a QLabel
    // guesses the format from the text.
    l->setTextFormat(Qt::PlainText);
    ControlFonts::setTextColor(l, colour);
    return l;
}

QLabel *BillingLook::icon(const char *name, int size, const QColor &colour)
{
    auto *l = new QLabel;
    const IconLook look{sharedIcon(ControlIcons::named(name).resourcePath()), size, colour};
    // The icon is rendered once, here, so another colour or size takes a new label.
    l->setPixmap(look.pixmap(l->devicePixelRatioF(), colour));
    l->setFixedSize(size, size);
    return l;
}

QWidget *
BillingLook::stackedCell(const QString &value, const QString &caption, bool alignRight, int weight)
{
    auto *cell = new QWidget;
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // This stretch and the one at the end keep the lines vertically centred when the row is taller
    // than the cell.
    column->addStretch(1);
    const Qt::Alignment align = alignRight ? Qt::AlignRight : Qt::AlignLeft;
    auto *top = label(value, font(FontFamily::mulish, 14, weight), QColor(AppColors::darkText));
    top->setObjectName(QStringLiteral("cellValue"));
    column->addWidget(top, 0, align);
    // Only a null caption leaves the second line out; an empty but non-null one still gets its
    // label.
    if (!caption.isNull()) {
        auto *bottom = label(caption, font(FontFamily::mulish, 12, 400), QColor(AppColors::hint));
        bottom->setObjectName(QStringLiteral("cellCaption"));
        column->addWidget(bottom, 0, align);
    }
    column->addStretch(1);
    return cell;
}

QWidget *BillingLook::textCell(const QString &text, int width, Qt::Alignment alignment)
{
    auto *l = label(text, font(FontFamily::mulish, 14, 400), QColor(AppColors::darkText));
    l->setWordWrap(true);
    l->setAlignment(alignment | Qt::AlignVCenter);
    l->setFixedWidth(width);
    // The text is measured as one unwrapped line. With a width of 100, a text 180 long stays
    // word-wrapped, while one 230 long is cut to a single line of at most 100.
    const QFontMetrics metrics(l->font());
    // Two lines at most: a text longer than that is cut with an ellipsis on one line.
    if (metrics.horizontalAdvance(text) > 2 * width) {
        l->setWordWrap(false);
        l->setText(metrics.elidedText(text, Qt::ElideRight, width));
    }
    // Two lines plus 2 pixels to spare: a line spacing of 18 gives a maximum of 38.
    l->setMaximumHeight(metrics.lineSpacing() * 2 + 2);
    return l;
}

void BillingLook::Card::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(AppColors::border), 1));
    p.setBrush(QColor(AppColors::white));
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the whole border inside
    // the widget; otherwise its outer half would be clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

GlobalLayout::Params BillingLook::settingFrame(const QString &title,
                                               const QString &activeKey,
                                               QWidget *body,
                                               std::function<void()> onRefresh)
{
    GlobalLayout::Params params;
    params.pageTitle = title;
    params.activeKey = activeKey;
    params.drawerModel = AppDrawerModel::setting();
    // Spelled as on the other pages of the section (linked services, users).
    params.drawerTitle = tr(QStringLiteral("drawer.setting"));
    params.body = body;
    params.onRefresh = std::move(onRefresh);
    return params;
}

// The card already sits in the scroll area when this returns. Widgets the caller adds to the
// column afterwards become children of the card, 32 in from its edges.
BillingLook::ScrolledCard BillingLook::scrolledCard(const QString &scrollName)
{
    auto *card = new Card;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(0);
    return {pageScroll(scrollName, card), column};
}
