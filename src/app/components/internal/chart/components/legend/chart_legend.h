#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// The marker of a legend entry: a filled box for bars, a line for lines.
enum class LegendType { bar, line };

// One legend entry above a chart: the marker, a 5 px gap, the series name.
class ChartLegend : public QWidget
{
    Q_OBJECT

public:
    ChartLegend(const QString &title,
                const QColor &color,
                LegendType type,
                QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QColor color() const { return m_color; }
    LegendType type() const { return m_type; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QColor m_color;
    LegendType m_type;
};
