#pragma once

#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QWidget>

/*
 * Which tab of a tab bar is selected. The screen that shows the tabs owns it
 * and shows the page of the selected tab; the tab bar only switches it.
 */
class AppTabController : public QObject
{
    Q_OBJECT

public:
    explicit AppTabController(int length, QObject *parent = nullptr);

    int length() const { return m_length; }
    int index() const { return m_index; }
    // Out-of-range indexes are ignored.
    void animateTo(int index);

Q_SIGNALS:
    void indexChanged(int index);

private:
    int m_length;
    int m_index = 0;
};

/*
 * The kit's tab bar: equal-width tabs (a text, an icon, or an icon over a
 * text) with an indicator line under the
 * selected one, selected labels in the label colour and semi-bold, the others
 * in the unselected colour, and a hover and press shade in the theme's dark
 * primary colour. A tap only switches the controller.
 */
class AppTabBarView : public QWidget
{
    Q_OBJECT

public:
    struct Params
    {
        QStringList tabs;
        AppTabController *controller = nullptr; // not owned
        QColor indicatorColor = QColor(AppColors::gold);
        QColor labelColor = Qt::white;
        QColor unselectedLabelColor = QColor::fromRgba(AppColors::white70);
        double indicatorWeight = 3;
        // One icon per tab, or none: drawn above the tab's text, or alone when
        // the text is empty, in the label's colour.
        QList<AppIcon> icons;
    };

    explicit AppTabBarView(Params params, QWidget *parent = nullptr);

    const Params &params() const { return m_params; }
    QRectF tabRect(int index) const;
    int tabAt(const QPoint &pos) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    double topPadding() const;
    double tabHeight() const;

    Params m_params;
    int m_hovered = -1;
    int m_pressed = -1;
};
