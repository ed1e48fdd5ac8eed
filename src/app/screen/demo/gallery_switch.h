#pragma once

#include <QAbstractButton>

/*
 * An on/off switch: a rounded track with a round thumb at the end of the
 * current value, in the theme's primary colour while on and grey while off.
 * A click flips it and reports the new value through toggled().
 */
class GallerySwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit GallerySwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
