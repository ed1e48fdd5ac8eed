#pragma once

#include "style_kit/system/style/theme/app_colors.h"

#include <QWidget>

class SpinnerTicker;

// The app's busy spinner: an indeterminate arc in AppColors::primary, stroke 4, 36 by 36.
class TcircularProgressIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit TcircularProgressIndicator(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    SpinnerTicker *m_ticker;
};
