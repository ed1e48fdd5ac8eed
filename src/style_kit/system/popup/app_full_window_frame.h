#pragma once

#include <QWidget>

/*
 * Holds a page so that the modal host gives it the whole window: it asks
 * for every pixel and reports no height-for-width, so the page's texts do
 * not decide the frame's height.
 */
class AppFullWindowFrame : public QWidget
{
    Q_OBJECT

public:
    explicit AppFullWindowFrame(QWidget *page, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; }
    bool hasHeightForWidth() const override { return false; }
};
