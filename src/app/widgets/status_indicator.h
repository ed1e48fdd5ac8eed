#pragma once

#include <QWidget>

/*
 * A pale blue pill with a round dot and a label telling whether something is
 * active: a green dot and blue text when active, a grey dot and grey text
 * when not.
 */
class StatusIndicator : public QWidget
{
    Q_OBJECT

public:
    StatusIndicator(const QString &label, bool isActive, QWidget *parent = nullptr);

    bool isActive() const { return m_active; }
    QString label() const { return m_label; }
    QColor dotFill() const;
    QColor dotBorder() const;
    QColor textColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    bool m_active;
};
