#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

/*
 * A dialog shown over its window: a dimming barrier across the whole window
 * and the content centred on it (inside the margins). A click on the barrier
 * or Escape closes it when dismissible; closing deletes barrier and content.
 */
class OverlayDialog : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        bool barrierDismissible = true;
        QColor barrierColor = QColor(0, 0, 0, 0x8A);
        QMargins margins = {40, 24, 40, 24};
        // Stretch the content over the window less the margins, instead of
        // giving it its own size.
        bool fill = false;
    };

    // Shows content over the window of context; the dialog owns the content.
    static OverlayDialog *show(QWidget *context, QWidget *content, Options options);
    static OverlayDialog *show(QWidget *context, QWidget *content);
    // Closes the dialog that holds the widget; false when it is in none.
    static bool closeDialogOf(QWidget *inside);

    QWidget *content() const { return m_content; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    OverlayDialog(QWidget *window, QWidget *content, Options options);
    void place();

    QWidget *m_content;
    Options m_options;
};
