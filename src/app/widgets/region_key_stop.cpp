#include "region_key_stop.h"

RegionKeyStop::RegionKeyStop(QWidget *parent)
    : QAbstractButton(parent)
{
    // The parent paints the region and takes its clicks; the focus comes by
    // Tab alone, so a click leaves no ring behind.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::TabFocus);
}

void RegionKeyStop::paintEvent(QPaintEvent *)
{
    // The parent has drawn the region already.
}
