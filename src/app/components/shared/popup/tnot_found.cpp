/*
 * Stacks a picture and a translated line of text between two equal stretches, so that the pair
 * stays in the vertical middle of a fixed height while the width follows the parent.
 */
#include "tnot_found.h"

#include "app/widgets/text_style.h"
#include "style_kit/app/components/image/app_asset_image.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QLabel>
#include <QVBoxLayout>

TnotFound::TnotFound(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tNotFound"));
    setFixedHeight(300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    auto *image = new AppAssetImage(kImage, 200, 150, AppBoxFit::contain);
    image->setObjectName(QStringLiteral("tNotFoundImage"));
    column->addWidget(image, 0, Qt::AlignHCenter);
    column->addSpacing(18);
    auto *text = new QLabel(AppCopy::instance().tr(QStringLiteral("data_not_yet_available")));
    text->setObjectName(QStringLiteral("tNotFoundText"));
    text->setTextFormat(Qt::PlainText);
    TextStyle{FontFamily::poppins, 14, 400, QColor(AppColors::hint)}.applyTo(text);
    // One line of 14 px text at a line height of 1.5 needs 21 px; a minimum rather than a fixed
    // height still lets a taller font have its room.
    text->setMinimumHeight(qRound(14 * 1.5));
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
}
