#include "not_available_banner.h"

#include "app/components/shared/image/image_fluid.h"
#include "app/widgets/styled_text.h"
#include "style_kit/app/components/button/app_elevated_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

NotAvailableBanner::NotAvailableBanner(NotAvailableBannerParams params, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("notAvailableBanner"));
    setFixedHeight(int(std::lround(params.height)));
    if (std::isfinite(params.width))
        setFixedWidth(int(std::lround(params.width)));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(params.insets);
    column->setSpacing(0);
    column->addStretch(1);
    auto *image = new ImageFluid(QStringLiteral("assets/images/not_available_banner.svg"),
                                 params.imageWidth, params.imageHeight);
    image->setObjectName(QStringLiteral("notAvailableBannerImage"));
    image->setFixedSize(int(std::lround(params.imageWidth)), int(std::lround(params.imageHeight)));
    column->addWidget(image, 0, Qt::AlignHCenter);
    column->addSpacing(32);

    auto *title = new StyledText(params.title,
                                 fixedTextStyle(QStringLiteral("Poppins"), params.titleFontSize,
                                                600, QColor(0xFF0E1E35), 1.5),
                                 0, Qt::AlignHCenter);
    title->setObjectName(QStringLiteral("notAvailableBannerTitle"));
    column->addWidget(title);
    column->addSpacing(16);
    if (params.description) {
        // At most 600 wide, centred; it wraps at the width it gets.
        params.description->setMaximumWidth(600);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(0);
        row->addWidget(params.description, 1);
        row->addStretch(0);
        column->addLayout(row);
    }
    column->addSpacing(16);

    // The app's primary button: medium, small corners, 14 at weight 500, 45 high.
    AppElevatedButton::Options look;
    look.padding = QMarginsF(16, 12, 16, 12);
    look.backgroundColor = QColor(0xFF1B658C);
    look.borderColor = QColor(0xFF1B658C);
    look.textColor = QColor(Qt::white);
    look.textStyle = fixedTextStyle(QStringLiteral("Poppins"), 14, 500, Qt::white, 1.5);
    look.shrinkWrap = true;
    auto *button = new AppElevatedButton(params.buttonText, params.onPressed, look);
    button->setObjectName(QStringLiteral("notAvailableBannerButton"));
    button->setFixedHeight(45);
    m_button = button;
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
}
