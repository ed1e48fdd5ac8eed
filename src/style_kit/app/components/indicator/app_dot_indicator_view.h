#pragma once

#include "style_kit/system/style/theme/app_colors.h"

#include <QWidget>

// A count in white on a red circle (AppColors::error), 6 of padding around the digits.
class AppDotIndicatorView : public QWidget
{
    Q_OBJECT

public:
    explicit AppDotIndicatorView(int count, QWidget *parent = nullptr);

    int count() const { return m_count; }
    QString text() const { return QString::number(m_count); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont textFont() const;

    int m_count;
};
