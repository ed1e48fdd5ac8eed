#pragma once

#include "picker_popup.h"

#include <QDate>

#include <optional>

class QLabel;

/*
 * The month-and-year picker: a year with arrows to the previous and next
 * year and its twelve months; a month whose first day lies outside the
 * bounds cannot be chosen. It opens on the start month's year held to the
 * years that have a month to choose, and steps only through those. It stays
 * open on a click outside; confirm hands over the first day of the chosen
 * month.
 */
class MonthPickerPopup : public PickerPopup
{
    Q_OBJECT

public:
    MonthPickerPopup(QDateTime firstMoment,
                     QDateTime lastMoment,
                     QDate startMonth,
                     QWidget *parent = nullptr);

    std::optional<QDate> selectedMonth() const { return m_selected; }
    int shownYear() const { return m_year; }
    bool isSelectable(int year, int month) const;

    void showYear(int year);
    void select(int month);

private:
    void refresh();

    QDateTime m_first;
    QDateTime m_last;
    int m_year;
    int m_lowYear = 0;
    int m_highYear = 0;
    std::optional<QDate> m_selected;
    QLabel *m_title;
    QAbstractButton *m_previous;
    QAbstractButton *m_next;
    QList<QAbstractButton *> m_months;
};
