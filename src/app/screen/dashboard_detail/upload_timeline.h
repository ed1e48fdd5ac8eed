#pragma once

#include "dashboard_detail_vm.h"

#include <QList>
#include <QWidget>

class RegionKeyStop;

/*
 * The six-period upload timeline: a node per period (a check mark once the
 * period is finished), solid connectors between the nodes and the period's
 * label under its node. A label lights up under the pointer and opens the
 * period when clicked; a period the summary does not have is an empty node
 * without a label. Each label is a Tab stop too, which Enter and Space open.
 */
class UploadTimeline : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPeriods = 6;

    explicit UploadTimeline(QWidget *parent = nullptr);

    void setPeriods(QList<SummaryData> periods);
    const QList<SummaryData> &periods() const { return m_periods; }
    // One flag per period of the summary, all cleared.
    void resetHovered(qsizetype count);
    const QList<bool> &hovered() const { return m_hovered; }

    // Where period k's label is drawn; empty for a period without one.
    QRect labelRect(int period) const;
    QPoint nodeCentre(int period) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void periodClicked(int period);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int labelAt(const QPoint &point) const;
    double connectorLength() const;
    void setHoveredLabel(int period);
    void placeKeyStops();

    QList<SummaryData> m_periods;
    QList<bool> m_hovered;
    QList<RegionKeyStop *> m_keyStops;
};
