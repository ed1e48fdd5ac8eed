#pragma once

#include "app/components/shared/load_failure.h"

#include <QWidget>

#include <functional>

class LoadFailurePanel;
class QStackedLayout;

/*
 * The faces of a dashboard chart: a spinner while its data is unset, the
 * no-data placeholder for an empty answer, the chart itself, and why its load
 * failed with a retry; each is 300 high across the full width.
 */
class ChartFrame : public QWidget
{
    Q_OBJECT

public:
    enum class State { loading, empty, chart, failed };

    explicit ChartFrame(QWidget *chart, QWidget *parent = nullptr);

    State state() const { return m_state; }
    void setState(State state);
    // The failed face: the failure's text and a retry that runs retry.
    void showFailure(const LoadFailure &failure, std::function<void()> retry);

private:
    QStackedLayout *m_stack;
    LoadFailurePanel *m_failure;
    State m_state = State::loading;
};
