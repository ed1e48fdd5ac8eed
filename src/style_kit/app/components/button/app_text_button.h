#pragma once

#include "style_kit/system/style/text_style/app_text_style_data.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

// What an AppTextButton may be given besides its label and tap callback.
struct AppTextButtonOptions
{
    std::optional<int> fontWeight;
    std::optional<QColor> color; // none: the style's own colour
    std::optional<AppTextStyleData> style;
    bool withArrow = false;
};

/*
 * A text link: the label (the type scale's label unless a style is given,
 * weight 500 unless told, at most two lines with an ellipsis), a small gap
 * and, with an arrow, a forward arrow of 16 in the label's colour.
 */
class AppTextButton : public QAbstractButton
{
    Q_OBJECT

public:
    using Options = AppTextButtonOptions;

    AppTextButton(const QString &text,
                  std::function<void()> onTap,
                  Options options = {},
                  QWidget *parent = nullptr);

    static AppTextButton *primaryText(std::function<void()> onTap, bool withArrow = false);
    static AppTextButton *primary(std::function<void()> onTap, bool withArrow = false);
    static AppTextButton *secondary(std::function<void()> onTap, bool withArrow = false);
    static AppTextButton *critical(std::function<void()> onTap, bool withArrow = false);
    static AppTextButton *warning(std::function<void()> onTap, bool withArrow = false);
    static AppTextButton *success(std::function<void()> onTap, bool withArrow = false);
    static AppTextButton *rating(std::function<void()> onTap, bool withArrow = false);

    const Options &options() const { return m_options; }
    AppTextStyleData labelStyle() const;
    QColor arrowColor() const;
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double trailingWidth() const;

    std::function<void()> m_onTap;
    Options m_options;
};
