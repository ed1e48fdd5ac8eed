#pragma once

#include "app/widgets/painted_button.h"

#include <functional>

/*
 * A pill-shaped text button, 200 by 50, centred in its parent: the label in
 * white Poppins 12 light on the given colour.
 */
class TbuttonText : public PaintedButton
{
    Q_OBJECT

public:
    TbuttonText(const QString &label,
                std::function<void()> onPressed,
                const QColor &color,
                QWidget *parent = nullptr);
};
