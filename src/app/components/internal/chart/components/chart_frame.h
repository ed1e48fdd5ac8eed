#pragma once

#include <QWidget>

class QStackedLayout;

/*
 * The three faces of a dashboard chart: a spinner while its data is unset,
 * the no-data placeholder for an empty answer, and the chart itself; each is
 * 300 high across the full width.
 */
class ChartFrame : public QWidget
{
    Q_OBJECT

public:
    enum class State { loading, empty, chart };

    explicit ChartFrame(QWidget *chart, QWidget *parent = nullptr);

    State state() const { return m_state; }
    void setState(State state);

private:
    QStackedLayout *m_stack;
    State m_state = State::loading;
};
