#pragma once

#include <QMap>
#include <QVariant>
#include <QWidget>

class Datatable;

/*
 * An early page of the monthly-report service that no menu opens: a paged
 * table of thirty fixed sample periods and buttons that do nothing.
 */
class LbBprTableScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowsPerPage = 10;

    explicit LbBprTableScreen(QWidget *parent = nullptr);

    // The table source: thirty identical sample rows.
    static QList<QVariantMap> sampleRows();
    Datatable *table() const { return m_table; }

private:
    void showPage(int page);

    Datatable *m_table;
};
