#pragma once

#include "utils/font_family.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QLabel;

/*
 * The look of one text: family, size in logical pixels, weight (100-900),
 * colour (absent: the widget's own text colour), letter spacing and underline.
 */
struct TextStyle
{
    QString family = FontFamily::poppins;
    double size = 14;
    int weight = 400;
    std::optional<QColor> color;
    double letterSpacing = 0;
    bool underline = false;

    QFont font() const;
    // Font and colour onto a label.
    void applyTo(QLabel *label) const;
};
