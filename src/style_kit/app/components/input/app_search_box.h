#pragma once

#include "app_input.h"

/*
 * The kit's search field: a search icon, the theme's primary colour as border,
 * and a clear icon while the field holds more than white space. Clearing
 * empties the field and then calls onClear; Enter reports the text.
 */
class AppSearchBox : public AppInput
{
    Q_OBJECT

public:
    AppSearchBox(const QString &hint,
                 std::function<void()> onClear,
                 std::function<void(const QString &)> onSubmitted = {},
                 QWidget *parent = nullptr);

    bool isClearShown() const;

private:
    static Options searchOptions(const QString &hint,
                                 std::function<void(const QString &)> onSubmitted);
    void refreshClear();

    std::function<void()> m_onClear;
};
