#pragma once

#include "style_kit/system/style/text_style/app_text_layout.h"
#include "style_kit/system/style/text_style/app_text_style_data.h"
#include "width_memo.h"

#include <QWidget>

#include <optional>

/*
 * A text in one exact style (family, size, weight, colour and line height as
 * given, unscaled), wrapped at word boundaries, at most maxLines lines with an
 * ellipsis closing the last (0: no limit). The shared controls use it where
 * their look fixes the type rather than taking a step of the kit's scale.
 */
class StyledText : public QWidget
{
    Q_OBJECT

public:
    StyledText(const QString &text,
               AppTextStyleData style,
               int maxLines = 0,
               Qt::Alignment alignment = Qt::AlignLeft,
               QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    const AppTextStyleData &textStyle() const { return m_style; }
    void setTextStyle(const AppTextStyleData &style);
    int maxLines() const { return m_maxLines; }
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF naturalSize() const;
    // The lines shown at a width (0 or less: unbounded).
    QList<AppTextLayout::Line> linesAt(int width) const;
    void invalidate();

    QString m_text;
    AppTextStyleData m_style;
    int m_maxLines;
    Qt::Alignment m_alignment;
    // Shaping text is the costly part of a layout pass and of a paint; the
    // lines are kept until the text or its style changes: those at the
    // natural width (which any wider box shows as they are) and those at
    // the few narrower widths asked last.
    mutable std::optional<QList<AppTextLayout::Line>> m_naturalLines;
    mutable QSizeF m_natural;
    mutable WidthMemo<QList<AppTextLayout::Line>> m_widthLines;
};

// A fixed text style: nothing of it follows the kit's scales.
AppTextStyleData fixedTextStyle(
    const QString &family, double size, int weight, const QColor &color, double lineHeight);
