#pragma once

#include <QMargins>
#include <QWidget>

#include <functional>
#include <limits>

struct NotAvailableBannerParams
{
    double width = std::numeric_limits<double>::infinity();
    double height = 453;
    double imageWidth = 184.35;
    double imageHeight = 200;
    double titleFontSize = 18;
    QString title;
    QWidget *description = nullptr; // laid out by the caller; the banner takes ownership
    QString buttonText;
    std::function<void()> onPressed;
    QMargins insets;
};

/*
 * The placeholder a screen shows while the bank lacks the package it needs:
 * an illustration, a title, the caller's description and one action button,
 * centred in a fixed-height box.
 */
class NotAvailableBanner : public QWidget
{
    Q_OBJECT

public:
    explicit NotAvailableBanner(NotAvailableBannerParams params, QWidget *parent = nullptr);

    QWidget *button() const { return m_button; }

private:
    QWidget *m_button;
};
