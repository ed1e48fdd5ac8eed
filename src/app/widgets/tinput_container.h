#pragma once

#include "style_kit/system/style/theme/app_colors.h"

#include <QList>
#include <QMargins>
#include <QWidget>

#include <cmath>
#include <optional>

class QScrollArea;
class QVBoxLayout;

/*
 * The white form card: a box of the given width (an infinite width fills the
 * width its parent gives) and height (else as tall as its content), corners of radius 12 and a
 * 1-pixel AppColors::surfaceHighest ring. Inside, a column that scrolls when the box is shorter
 * than its content: an optional centred title with a short blue bar under it, then the children.
 * A dialog's own header (its title and close cross) and footer (its buttons) stay in place above
 * and below the scrolling column, so a short window scrolls only the body.
 */
class TinputContainer : public QWidget
{
    Q_OBJECT

public:
    TinputContainer(std::optional<QString> title,
                    double width,
                    std::optional<double> height,
                    QList<QWidget *> children,
                    QMargins padding = {},
                    QWidget *parent = nullptr);

    void addChild(QWidget *child);
    void setHeader(QWidget *header);
    void setFooter(QWidget *footer);
    // The area that scrolls the column, for a form that keeps it out of the Tab order.
    QScrollArea *scrollArea() const { return m_scroll; }
    QSize sizeHint() const override;
    // A box of a given width is as tall as its size hint (its content wrapped
    // to that width, see sizeHint); a layout that asked the box's own layout
    // instead would count the scroll area's small hint and squeeze the content.
    bool hasHeightForWidth() const override { return fillsWidth() && QWidget::hasHeightForWidth(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool fillsWidth() const { return std::isinf(m_width); }

    int fixedPartsHeight(int innerWidth) const;

    QWidget *m_content;
    QVBoxLayout *m_column;
    QVBoxLayout *m_outer = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_footer = nullptr;
    QScrollArea *m_scroll;
    QMargins m_padding;
    std::optional<double> m_height;
    double m_width;
};
