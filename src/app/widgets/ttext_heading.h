#pragma once

#include "app/widgets/ttext_body.h"
#include "style_kit/system/style/theme/app_colors.h"

/*
 * A heading: body text whose colour defaults to AppColors::themePrimary and whose
 * alignment defaults to centred.
 */
class TtextHeading : public TtextBody
{
    Q_OBJECT

public:
    TtextHeading(const QString &text,
                 double fontSize,
                 int fontWeight,
                 std::optional<Qt::Alignment> textAlign = std::nullopt,
                 std::optional<QColor> color = std::nullopt,
                 std::optional<QString> fontFamily = std::nullopt,
                 QWidget *parent = nullptr);
};
