#pragma once

#include "kept_height_label.h"

#include <QColor>

#include <optional>

/*
 * Body text: one text in the given size and weight. Colour and alignment are
 * used as given: without a colour it keeps the surrounding text colour, without
 * an alignment it starts at the left. Poppins unless another family is given
 * (most screens pass Mulish).
 */
class TtextBody : public KeptHeightLabel
{
    Q_OBJECT

public:
    TtextBody(const QString &text,
              double fontSize,
              int fontWeight,
              std::optional<Qt::Alignment> textAlign = std::nullopt,
              std::optional<QColor> color = std::nullopt,
              std::optional<QString> fontFamily = std::nullopt,
              QWidget *parent = nullptr);
};
