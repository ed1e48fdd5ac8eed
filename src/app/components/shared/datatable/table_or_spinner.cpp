/*
 * Stacks a table, a spinner and a failure panel and brings one of them to the front. The pages are
 * found again by index, so the order of the addWidget calls must match kTable, kSpinner and
 * kFailure.
 */
#include "table_or_spinner.h"

#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/widgets/tcircular_progress_indicator.h"

#include <QHBoxLayout>
#include <QStackedWidget>

TableOrSpinner
TableOrSpinner::of(Datatable *table, const QString &spinnerName, const QString &failureName)
{
    // Made without a parent: the caller has to place it or delete it. The stack becomes the parent
    // of its pages, the passed table included.
    auto *stack = new QStackedWidget;
    stack->addWidget(table);
    auto *spinnerHolder = new QWidget;
    auto *spinnerLayout = new QHBoxLayout(spinnerHolder);
    auto *spinner = new TcircularProgressIndicator;
    spinner->setObjectName(spinnerName);
    spinnerLayout->addWidget(spinner, 0, Qt::AlignHCenter | Qt::AlignTop);
    stack->addWidget(spinnerHolder);
    auto *failure = new LoadFailurePanel(failureName);
    stack->addWidget(failure);
    return {stack, spinner, failure};
}

void TableOrSpinner::show(QStackedWidget *stack,
                          bool waiting,
                          const std::optional<LoadFailure> &failure)
{
    if (failure) {
        if (auto *view = qobject_cast<LoadFailurePanel *>(stack->widget(kFailure)))
            view->setFailure(*failure);
    }
    // Waiting wins over a failure, so a new attempt shows the spinner even while the last failure
    // is still passed in.
    stack->setCurrentIndex(waiting ? kSpinner : failure ? kFailure : kTable);
}
