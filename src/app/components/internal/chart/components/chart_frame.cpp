/*
 * Holds the four faces of a chart in one stacked layout and shows one at a time. The constructor
 * builds them all once, so a state change only moves the stack's index. A failure goes through
 * showFailure, which fills the panel before switching to it.
 */
#include "chart_frame.h"

#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/popup/tnot_found.h"
#include "app/widgets/tcircular_progress_indicator.h"

#include <QHBoxLayout>
#include <QStackedLayout>

ChartFrame::ChartFrame(QWidget *chart, QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
{
    setFixedHeight(300);
    auto *spinnerHolder = new QWidget;
    auto *centre = new QHBoxLayout(spinnerHolder);
    auto *spinner = new TcircularProgressIndicator;
    spinner->setObjectName(QStringLiteral("chartSpinner"));
    centre->addWidget(spinner, 0, Qt::AlignCenter);
    auto *notFound = new TnotFound;
    notFound->setObjectName(QStringLiteral("chartNotFound"));
    // setState casts State straight to a stack index, so these four additions must keep the enum's
    // order: loading, empty, chart, failed.
    m_stack->addWidget(spinnerHolder);
    m_stack->addWidget(notFound);
    m_stack->addWidget(chart);
    m_failure = new LoadFailurePanel(QStringLiteral("chartLoadFailure"));
    m_failure->setMinimumHeight(0);
    m_stack->addWidget(m_failure);
    m_stack->setCurrentIndex(0);
}

void ChartFrame::showFailure(const LoadFailure &failure, std::function<void()> retry)
{
    m_failure->setFailure(failure);
    m_failure->setOnRetry(std::move(retry));
    setState(State::failed);
    // An ended session is told as on every page: its popup signs out.
    LoadFailurePanel::tell(this, failure);
}

void ChartFrame::setState(State state)
{
    m_state = state;
    m_stack->setCurrentIndex(int(state));
}
