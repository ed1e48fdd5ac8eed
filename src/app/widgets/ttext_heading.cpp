#include "ttext_heading.h"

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
                color.value_or(QColor(0xFF1C3C6B)),
                std::move(fontFamily),
                parent)
{}
