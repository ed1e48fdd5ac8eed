#pragma once

#include <QAbstractButton>

/*
 * The keyboard's way to a region that its parent paints and answers clicks
 * on itself (a period link under a timeline node, a tab of a painted bar):
 * an invisible button over the region, a Tab stop of its own that Enter and
 * Space press and around which the window's focus ring is drawn. The mouse
 * goes through it to the parent, which keeps its own hover and clicks; the
 * parent places it over the region whenever its layout changes and connects
 * clicked() to what a click on the region does.
 */
class RegionKeyStop : public QAbstractButton
{
    Q_OBJECT

public:
    explicit RegionKeyStop(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
