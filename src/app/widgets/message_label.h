#pragma once

#include <QLabel>

class QTextLayout;

/*
 * A plain text that wraps at word boundaries and breaks anywhere a word that
 * is longer than its line, so that a path, a file name or a server's token
 * runs onto the next line instead of past the edge. Messages that carry such
 * values (popups, snackbars, toasts) use it; it is a QLabel for everything
 * else (font, palette, alignment, text()).
 */
class MessageLabel : public QLabel
{
    Q_OBJECT

public:
    explicit MessageLabel(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Lays the text out at `width` into `layout`; gives its height.
    double layOut(QTextLayout &layout, double width) const;
    QMargins textMargins() const;
};
