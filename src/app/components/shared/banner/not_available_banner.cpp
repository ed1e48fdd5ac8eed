/*
 * Lays out one vertical column, centred between two equal stretches inside a box of fixed height:
 * picture, title, optional description and button. All of it happens in the constructor, which
 * reads the params once, so other texts or sizes take a new banner.
 */
#include "not_available_banner.h"

#include "app/components/shared/image/image_fluid.h"
#include "app/widgets/button.h"
#include "app/widgets/styled_text.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

NotAvailableBanner::NotAvailableBanner(NotAvailableBannerParams params, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("notAvailableBanner"));
    setFixedHeight(int(std::lround(params.height)));
    // The default width is infinity, which cannot be rounded to pixels; the width is then left to
    // the parent's layout.
    if (std::isfinite(params.width))
        setFixedWidth(int(std::lround(params.width)));

    auto *column = new QVBoxLayout(this);
    // The insets come out of the fixed height, they are not added to it.
    column->setContentsMargins(params.insets);
    column->setSpacing(0);
    column->addStretch(1);
    auto *image = new ImageFluid(QStringLiteral("assets/images/not_available_banner.svg"),
                                 params.imageWidth,
                                 params.imageHeight);
    image->setObjectName(QStringLiteral("notAvailableBannerImage"));
    image->setFixedSize(int(std::lround(params.imageWidth)), int(std::lround(params.imageHeight)));
    column->addWidget(image, 0, Qt::AlignHCenter);
    column->addSpacing(32);

    auto *title = new StyledText(
        params.title,
        fixedTextStyle(
            FontFamily::poppins, params.titleFontSize, 600, QColor(AppColors::darkText), 1.5),
        0,
        Qt::AlignHCenter);
    title->setObjectName(QStringLiteral("notAvailableBannerTitle"));
    column->addWidget(title);
    column->addSpacing(16);
    if (params.description) {
        // At most 600 wide, centred; it wraps at the width it gets.
        params.description->setMaximumWidth(600);
        // The description has the only non-zero stretch, so it grows to its 600 first and the
        // sides share the rest: a row of 1000 leaves 200 on each side.
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(0);
        row->addWidget(params.description, 1);
        row->addStretch(0);
        column->addLayout(row);
    }
    // Without a description this gap joins the one above, leaving 32 between title and button.
    column->addSpacing(16);

    ButtonParams button;
    button.label = params.buttonText;
    button.onPressed = params.onPressed;
    button.size = ButtonSize::medium;
    button.type = ButtonType::primary;
    button.radiusType = BorderRadiusType::small;
    button.fontWeight = 500;
    button.fontSize = 14;
    button.padding = QMargins(16, 12, 16, 12);
    button.height = 45;
    auto *shown = new Button(button);
    shown->setObjectName(QStringLiteral("notAvailableBannerButton"));
    m_button = shown;
    column->addWidget(shown, 0, Qt::AlignHCenter);
    column->addStretch(1);
}
