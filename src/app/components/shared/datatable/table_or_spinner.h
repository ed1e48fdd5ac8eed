#pragma once

#include "app/components/shared/load_failure.h"

#include <QString>

#include <optional>

class Datatable;
class LoadFailurePanel;
class QStackedWidget;
class TcircularProgressIndicator;

/*
 * A list page's table that gives way to a spinner while its rows load, and to
 * the failure of their load when it failed: the stack's page 0 is the table,
 * page 1 the spinner, centred at the top, page 2 the failure.
 */
struct TableOrSpinner
{
    static constexpr int kTable = 0;
    static constexpr int kSpinner = 1;
    static constexpr int kFailure = 2;

    QStackedWidget *stack;
    TcircularProgressIndicator *spinner;
    LoadFailurePanel *failure;

    // The failure view is named failureName (see LoadFailurePanel).
    static TableOrSpinner
    of(Datatable *table, const QString &spinnerName, const QString &failureName);

    // The spinner while waiting; else a failed load's reason, never an
    // empty or older table; else the table.
    static void
    show(QStackedWidget *stack, bool waiting, const std::optional<LoadFailure> &failure);
};
