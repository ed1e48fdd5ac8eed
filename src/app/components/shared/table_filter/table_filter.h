#pragma once

#include "table_filter_rules.h"

#include <QAbstractButton>
#include <QPointer>

class TableFilterDropdown;

/*
 * The filter chip above a paged table: a rounded box with the filter's
 * current choice that opens a dropdown under itself. The chip keeps no
 * selection of its own: the caller passes the committed one in, hears every
 * decision through the callbacks and rebuilds the chip (setParams). Only a
 * multiple choice keeps a working copy while its dropdown is open; a copy
 * that was not applied is dropped at the next opening.
 */
class TableFilter : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TableFilter(TableFilterParams params, QWidget *parent = nullptr);
    ~TableFilter() override;

    // A rebuild by the caller: the working copy starts again from the new selection.
    void setParams(TableFilterParams params);
    const TableFilterParams &params() const { return m_params; }

    QString displayText() const { return TableFilterRules::displayText(m_params); }
    bool isActive() const { return TableFilterRules::isActive(m_params); }

    // Opens the dropdown when the filter is enabled; the working copy starts afresh.
    void openDropdown();
    // The open dropdown, or nullptr.
    TableFilterDropdown *dropdown() const { return m_dropdown; }

    QStringList workingSelection() const { return m_working; }
    // Ticks or unticks a value of the working copy (a multiple choice's row).
    void toggleWorking(const QString &value);

    // Runs a callback with a value and closes the dropdown afterwards.
    void select(const QString &value);
    void apply();
    void clear();

    QColor backgroundColor() const;
    QColor frameColor() const;
    QColor textColor() const;
    QColor arrowColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void closeDropdown();
    double badgeWidth() const;

    TableFilterParams m_params;
    QStringList m_working;
    QPointer<TableFilterDropdown> m_dropdown;
};
