#pragma once

#include "style_kit/system/style/text_style/app_text_style_data.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QWidget>

#include <optional>

/*
 * A grey placeholder box (AppColors::grey400) where text will be: as high as one line
 * of its text style unless a height is given, corners of radius 8 unless
 * told. It does not animate. The named constructors are as wide as the window.
 */
class AppLoadingContainer : public QWidget
{
    Q_OBJECT

public:
    static inline const QColor kColor = QColor(AppColors::grey400);

    AppLoadingContainer(AppTextStyleData textStyle,
                        double width,
                        std::optional<double> height = std::nullopt,
                        std::optional<double> borderRadius = std::nullopt,
                        QWidget *parent = nullptr);

    static AppLoadingContainer *labelText();
    static AppLoadingContainer *captionText();
    static AppLoadingContainer *badgeText();
    static AppLoadingContainer *smallestText();

    double boxHeight() const;
    double borderRadius() const { return m_radius; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppTextStyleData m_textStyle;
    double m_width;
    std::optional<double> m_height;
    double m_radius;
};
