#pragma once

#include "style_kit/system/style/theme/app_colors.h"

#include <QPointer>
#include <QWidget>

class QLabel;

/*
 * The hint box that TTooltip shows: white, corners of radius 2, a 1-pixel
 * AppColors::border border and a faint shadow, the message in Mulish 10 medium
 * AppColors::secondaryText with 8 by 4 of inner space. A frameless tool window of its own.
 */
class TooltipBubble : public QWidget
{
    Q_OBJECT

public:
    explicit TooltipBubble(const QString &message, QWidget *parent = nullptr);
    // The box inside the widget; the rest is room for the shadow.
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
};

/*
 * Shows a message in a TooltipBubble while the pointer rests on `child`: below
 * the child when `preferBelow` and there is room, else above, `verticalOffset`
 * away from the child's middle. A press or a turn of the wheel hides it.
 */
class TTooltip : public QWidget
{
    Q_OBJECT

public:
    TTooltip(const QString &message,
             QWidget *child,
             bool preferBelow = true,
             double verticalOffset = 24,
             QWidget *parent = nullptr);
    ~TTooltip() override;

    QString message() const { return m_message; }
    // The bubble while it is shown, else nullptr.
    TooltipBubble *bubble() const { return m_bubble; }
    void showBubble();
    void hideBubble();

    // Where the bubble's box goes for a child at `child` (global coordinates),
    // inside `screen`.
    static QRect placeBubble(const QRect &child,
                             const QSize &box,
                             const QRect &screen,
                             bool preferBelow,
                             double verticalOffset);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_message;
    QWidget *m_child;
    bool m_preferBelow;
    double m_verticalOffset;
    QPointer<TooltipBubble> m_bubble;
    // A hide voids the pending show's ticket.
    quint64 m_showTicket = 0;
    bool m_showPending = false;
};

/*
 * The app's look for the plain tooltips (QWidget::toolTip) of one window's
 * widgets: the TooltipBubble below the widget in place of the platform's
 * tooltip. The root view installs one for its window.
 */
class AppToolTips : public QObject
{
    Q_OBJECT

public:
    explicit AppToolTips(QWidget *window);
    ~AppToolTips() override;

    // The bubble while it is shown, else nullptr.
    TooltipBubble *bubble() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hide();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_owner;
    QPointer<TooltipBubble> m_bubble;
};
