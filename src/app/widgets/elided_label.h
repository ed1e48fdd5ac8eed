#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// One line of text, cut with an ellipsis only when it does not fit the width
// (measured in the font it is drawn in). Line breaks and tabs in the text (a
// file name may hold them) are drawn as blanks; text() keeps them.
class ElidedLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    // Where a text too wide is cut: at its end (the default) or, for a file
    // name whose start and extension tell it apart, in its middle.
    void setElideMode(Qt::TextElideMode mode);
    // True when the text is cut at the current width.
    bool isElided() const;
    // The line as drawn at the current width: whole, or cut with an ellipsis.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    double lineWidth() const;

    QString m_text;
    QString m_line;
    QColor m_color = Qt::black;
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
};
