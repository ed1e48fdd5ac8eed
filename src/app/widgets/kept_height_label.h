#pragma once

#include "width_memo.h"

#include <QFont>
#include <QLabel>
#include <QMargins>

/*
 * A label that keeps the heights it measured for the last few widths. A
 * wrapping label lays its whole text out again for every height asked, and
 * the box layouts a page nests ask each label's height for width after
 * width, again after every change below them: on a form with a dozen
 * wrapped lines that was most of the time the page took to open. What the
 * heights were measured for (text, font, wrapping, margins) is kept with
 * them; a change of any of it measures anew.
 */
class KeptHeightLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KeptHeightLabel(const QString &text = {}, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

private:
    struct Measured
    {
        QString text;
        QFont font;
        bool wordWrap = false;
        Qt::TextFormat format = Qt::AutoText;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        bool operator==(const Measured &) const = default;
    };
    Measured now() const;

    mutable Measured m_measured;
    mutable WidthMemo<int> m_heights;
};
