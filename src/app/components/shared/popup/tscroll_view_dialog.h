#pragma once

#include <QList>
#include <QMargins>
#include <QWidget>

#include <optional>

class QScrollArea;

/*
 * A white dialog with a scrolling body: an optional title, a box of the given
 * size (a third of the screen wide and the screen's height unless told; it
 * shrinks to the window and scrolls) holding the children with inner spacing
 * (50 on every side unless told), then the action views. Consent letters and
 * terms use it; the caller shows it on the modal layer.
 */
class TscrollViewDialog : public QWidget
{
    Q_OBJECT

public:
    struct Params
    {
        QList<QWidget *> children;
        std::optional<QString> title;
        QList<QWidget *> actions;
        std::optional<double> width;
        std::optional<double> height;
        std::optional<QMargins> insets;
    };

    explicit TscrollViewDialog(Params params, QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }
    QSize bodySize() const { return m_bodySize; }
    QMargins insets() const { return m_insets; }
    QRect cardRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QScrollArea *m_scroll;
    QSize m_bodySize;
    QMargins m_insets;
};
