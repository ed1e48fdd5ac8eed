#pragma once

#include <QString>

class Datatable;
class QStackedWidget;
class TcircularProgressIndicator;

/*
 * A list page's table that gives way to a spinner while its rows load: the
 * stack's page 0 is the table, page 1 the spinner, centred at the top.
 */
struct TableOrSpinner
{
    QStackedWidget *stack;
    TcircularProgressIndicator *spinner;

    static TableOrSpinner of(Datatable *table, const QString &spinnerName);
};
