#pragma once

#include <QWidget>

// A full-width bar, AppSpacer.xs high, in the active theme's divider colour.
class AppDivider : public QWidget
{
    Q_OBJECT

public:
    explicit AppDivider(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
