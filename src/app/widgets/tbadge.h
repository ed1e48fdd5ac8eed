#pragma once

#include "app/widgets/icon_look.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QColor>
#include <QWidget>

#include <optional>

// The colour sets of the status badges: text, background and border.
struct BadgeColorSet
{
    QColor text;
    QColor background;
    QColor border;

    static BadgeColorSet red()
    {
        return {QColor(AppColors::error),
                QColor(AppColors::redBackground),
                QColor(AppColors::redBorder)};
    }
    static BadgeColorSet green()
    {
        return {QColor(AppColors::green),
                QColor(AppColors::greenBackground),
                QColor(AppColors::greenBorder)};
    }
    static BadgeColorSet amber()
    {
        return {QColor(AppColors::amber),
                QColor(AppColors::amberBackground),
                QColor(AppColors::amberBorder)};
    }
    static BadgeColorSet grey()
    {
        return {QColor(AppColors::secondaryText),
                QColor(AppColors::divider),
                QColor(AppColors::grey300)};
    }
};

struct BadgeParams
{
    QString text;
    std::optional<double> width; // absent: as wide as the content plus 8 a side
    double height = 26;
    double fontSize = 12;
    double lineHeight = 1.25;
    int fontWeight = 700;
    BadgeColorSet colors = BadgeColorSet::grey();
    std::optional<IconLook> icon; // before the text, 4 apart
};

/*
 * A status badge: a box with corners of radius 10 and a 1-pixel border, its
 * text (and icon) centred.
 */
class tBadge : public QWidget
{
    Q_OBJECT

public:
    explicit tBadge(BadgeParams params, QWidget *parent = nullptr);

    const BadgeParams &params() const { return m_params; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont textFont() const;
    double contentWidth() const;

    BadgeParams m_params;
};
