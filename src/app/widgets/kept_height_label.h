#pragma once

#include "width_memo.h"

#include <QFont>
#include <QLabel>
#include <QMargins>

#include <optional>

/*
 * A label that keeps the heights it measured for the last few widths. A
 * wrapping label lays its whole text out again for every height asked, and
 * the box layouts a page nests ask each label's height for width after
 * width, again after every change below them: on a form with a dozen
 * wrapped lines that was most of the time the page took to open. What the
 * heights were measured for (text, font, wrapping, margins) is kept with
 * them; a change of any of it measures anew.
 * The heights and the size hints are also kept for the app's run, by what
 * they were measured for: a page built anew at each visit (a form's field
 * labels, rich text laid out as a document) measures its labels once, not
 * at every visit.
 */
class KeptHeightLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KeptHeightLabel(const QString &text = {}, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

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
        int alignment = 0;
        int frame = 0;
        // A selectable text is laid out as a document, a little apart.
        int interaction = 0;
        int maximumWidth = 0;
        bool operator==(const Measured &) const = default;
    };
    Measured now() const;
    // What the run's sizes are kept by, but the width; what this label
    // keeps is dropped when any of it changed.
    const QString &runKey() const;
    QSize keptHint(std::optional<QSize> &kept, char kind) const;

    mutable Measured m_measured;
    mutable WidthMemo<int> m_heights;
    mutable QString m_runKey;
    mutable std::optional<QSize> m_hint;
    mutable std::optional<QSize> m_leastHint;
};
