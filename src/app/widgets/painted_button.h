#pragma once

#include "app/widgets/icon_look.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPainterPath>

#include <optional>

class SpinnerTicker;

// Corner radii of a button or a box; an explicit set always wins over a style.
struct CornerRadii
{
    double topLeft = 0;
    double topRight = 0;
    double bottomRight = 0;
    double bottomLeft = 0;

    static CornerRadii all(double radius) { return {radius, radius, radius, radius}; }
    bool operator==(const CornerRadii &) const = default;

    QPainterPath path(const QRectF &rect) const;
};

/*
 * Everything a painted button shows: colours, corners, inner space, the label
 * font, an optional icon and spinner, and the box it sits in.
 */
struct ButtonLook
{
    QColor background;
    QColor foreground; // label, spinner, and the icon unless it has its own colour
    std::optional<QColor> border;
    bool raised = false; // a one-pixel shadow under the body
    CornerRadii radii;
    QMargins padding;
    QFont font;
    std::optional<IconLook> icon;
    bool loading = false;
    double spinnerStroke = 2;
    bool enabled = true;

    // The box: a fixed body width or the full width given to the widget, an
    // optional fixed height, and where the body sits when the widget is larger.
    std::optional<double> width;
    bool fillWidth = false;
    std::optional<double> height;
    Qt::Alignment alignment = Qt::AlignCenter;
    QSize minimumBody{64, 40};
};

/*
 * A push button that paints a ButtonLook itself: the body (fill, border,
 * corners, hover and press shades) and a centred content row of icon (gap 4),
 * spinner (gap 10) and label. Presses outside the body are not presses. While
 * the look is not enabled the button takes no press at all. Enter and Return
 * press it as Space does, in the main window and in any popup of its own.
 */
class PaintedButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PaintedButton(QWidget *parent = nullptr);

    void setLook(ButtonLook look);
    const ButtonLook &look() const { return m_look; }

    // The body inside the widget's rectangle, placed by the look's alignment.
    QRectF bodyRect() const;

    struct Piece
    {
        enum Kind { Icon, Spinner, Label };
        Kind kind;
        QRectF rect;
    };
    // Where the content row's pieces sit inside `body`, left to right.
    QList<Piece> contentPieces(const QRectF &body) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QSizeF naturalBody() const;
    QSizeF contentSize() const;

    ButtonLook m_look;
    SpinnerTicker *m_ticker;
    bool m_hovered = false;
    bool m_keyboardFocus = false; // the focus shade shows only for keyboard focus
};
