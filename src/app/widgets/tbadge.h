#pragma once

#include "app/widgets/icon_look.h"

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
        return {QColor(0xFFB02222), QColor(0xFFF7E9E9), QColor(0xFFECCFCF)};
    }
    static BadgeColorSet green()
    {
        return {QColor(0xFF2C9138), QColor(0xFFEBF9ED), QColor(0xFFC9F9CE)};
    }
    static BadgeColorSet amber()
    {
        return {QColor(0xFFB98620), QColor(0xFFFEF7EA), QColor(0xFFFDECCA)};
    }
    static BadgeColorSet grey()
    {
        return {QColor(0xFF616469), QColor(0xFFF0F2F4), QColor(0xFFE0E0E0)};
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
