#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;

/*
 * A floating snackbar: a rounded bar (radius 25) along the bottom of the
 * window with its message centred, shown for a while by the window's
 * SnackBarMessenger. Made by tSnackBar::show or tSuccessSnackBar.
 */
class SnackBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDurationMs = 3000;

    struct Look
    {
        QColor background;
        std::optional<QColor> border;
        QColor text;
    };

    SnackBar(const QString &message, Look look, int durationMs = kDurationMs);

    QString message() const;
    const Look &look() const { return m_look; }
    int durationMs() const { return m_durationMs; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
    Look m_look;
    int m_durationMs;
};

// The information snackbar: blue text on light blue with a blue-grey border.
class tSnackBar
{
public:
    tSnackBar() = delete;
    static SnackBar *show(const QString &message);
};

// The success snackbar: white text on green, no border.
SnackBar *tSuccessSnackBar(const QString &message);

/*
 * Shows a window's snackbars one after the other, each for its duration, at
 * the bottom of the window over a click-through overlay. One per window, made
 * on first use. Timers come from AppTimer.
 */
class SnackBarMessenger : public QObject
{
    Q_OBJECT

public:
    // The messenger of the window that holds context; nullptr without one.
    static SnackBarMessenger *of(QWidget *context);

    // Takes ownership; shown now, or after the ones before it.
    void showSnackBar(SnackBar *snackBar);
    SnackBar *current() const { return m_current; }
    int queued() const { return int(m_queue.size()); }

private:
    explicit SnackBarMessenger(QWidget *window);
    void showNext();

    QWidget *m_window;
    QPointer<SnackBar> m_current;
    QList<QPointer<SnackBar>> m_queue;
};
