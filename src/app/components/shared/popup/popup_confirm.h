#pragma once

#include "app/widgets/icon_look.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AppGrowingScrollView;
class Button;
class CloseIconButton;

/*
 * The app's confirmation popup, 500 wide: a close button at the top right, a
 * circular icon badge, a title, the caller's content and one full-width
 * button. The close button and the main button do the same: close the popup,
 * then call onPressed (once, however often they are pressed), unless the
 * close button is set to only close (setCloseOnlyCloses). Without an icon
 * it shows the black support-agent icon on a AppColors::grey200 circle. It is
 * as tall as its content up to the window's height; beyond it the badge,
 * title and content scroll between the close button and the main button.
 * The caller shows it on the window's modal layer.
 */
class PopupConfirm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 500;
    static inline const QColor kDefaultIconBackground = QColor(AppColors::grey200);

    PopupConfirm(const QString &title,
                 QList<QWidget *> children,
                 std::optional<IconLook> icon,
                 std::optional<QColor> iconBackgroundColor,
                 std::function<void()> onPressed,
                 const QString &buttonText,
                 QWidget *parent = nullptr);

    // The support-agent icon, size 30, black.
    static IconLook defaultIcon();

    IconLook icon() const { return m_icon; }
    QColor iconBackgroundColor() const { return m_iconBackground; }
    Button *button() const { return m_button; }
    CloseIconButton *closeButton() const { return m_close; }
    // The badge, title and content, which scroll when the window is too low.
    AppGrowingScrollView *body() const { return m_scroll; }
    QRect cardRect() const;
    // The close button (and Escape, which presses it) closes the popup
    // without onPressed: for a button that leads away from a page that the
    // popup says is kept.
    void setCloseOnlyCloses(bool only) { m_closeOnlyCloses = only; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void closeThenCallBack();
    void closeFromCross();

    IconLook m_icon;
    QColor m_iconBackground;
    std::function<void()> m_onPressed;
    Button *m_button;
    CloseIconButton *m_close;
    AppGrowingScrollView *m_scroll;
    bool m_pressed = false;
    bool m_closeOnlyCloses = false;
};
