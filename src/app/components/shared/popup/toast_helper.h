#pragma once

#include <QPoint>
#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;
class QLabel;

// Where a toast sits in the window; ToastHelper always uses topRight.
enum class ToastPosition { topRight, topLeft, bottomRight, bottomLeft, topCenter, bottomCenter };

/*
 * One transient message at the top right of the window: a light blue box
 * that shows at once, fades out from 4.7 s and calls onDismiss at 5 s. Its
 * timers come from AppTimer and act only while the toast is still up. It takes
 * no pointer input: clicks reach whatever is under it.
 */
class ToastWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDurationMs = 5000;
    static constexpr int kFadeOutAtMs = 4700;
    static constexpr int kFadeMs = 300;

    ToastWidget(const QString &message,
                int durationMs,
                ToastPosition position,
                std::function<void()> onDismiss,
                QWidget *parent = nullptr);

    QString message() const;
    // The width the toast takes when it may be at most maxWidth wide: its
    // message on one line, or maxWidth when that is too long.
    int widthFor(int maxWidth) const;
    // The opacity the toast is showing or heading for (its fades take 300 ms).
    double opacity() const { return m_opacity; }
    ToastPosition position() const { return m_position; }
    Qt::Alignment alignment() const { return m_alignment; }
    QMargins margin() const { return m_margin; }
    // Takes the toast down for good: hidden at once, deleted later; its timers
    // do nothing from now on.
    void unmount();
    bool isMounted() const { return m_mounted; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void configurePosition();
    void setOpacity(double opacity);

    QLabel *m_label;
    QGraphicsOpacityEffect *m_effect;
    std::function<void()> m_onDismiss;
    ToastPosition m_position;
    double m_opacity = 0;
    Qt::Alignment m_alignment;
    QMargins m_margin;
    bool m_mounted = true;
};

/*
 * Shows toasts: one at a time, a new one replacing the one on screen at once.
 * Nothing happens without a context.
 */
class ToastHelper
{
public:
    ToastHelper() = delete;

    static void show(QWidget *context, const QString &message);
    // The toast on screen, or nullptr.
    static ToastWidget *current();
};
