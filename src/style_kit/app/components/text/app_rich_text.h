#pragma once

#include "app_text.h"

// The message text of the kit's dialogs: centred, up to 20 lines, weight 400.
class AppRichText : public AppText
{
    Q_OBJECT

public:
    AppRichText(const QString &text,
                const AppTextStyleData &baseStyle,
                const QColor &textColor,
                QWidget *parent = nullptr);
};
