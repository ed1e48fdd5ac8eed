/*
 * Fills in two defaults and leaves all other set-up to TtextBody. An alignment is always passed
 * on, so the body's left default never applies here, while a missing family stays unset and
 * becomes Poppins there.
 */
#include "ttext_heading.h"

#include "style_kit/system/style/theme/app_colors.h"

TtextHeading::TtextHeading(const QString &text,
                           double fontSize,
                           int fontWeight,
                           std::optional<Qt::Alignment> textAlign,
                           std::optional<QColor> color,
                           std::optional<QString> fontFamily,
                           QWidget *parent)
    : TtextBody(text,
                fontSize,
                fontWeight,
                textAlign.value_or(Qt::AlignHCenter),
                color.value_or(QColor(AppColors::themePrimary)),
                std::move(fontFamily),
                parent)
{}
