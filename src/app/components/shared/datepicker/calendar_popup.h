#pragma once

#include "picker_popup.h"

#include <QDate>

#include <optional>

class QKeyEvent;
class QLabel;
class QListWidget;
class QStackedWidget;
class DayGrid;

/*
 * The one-day calendar (325 by 400): a month with its days, arrows to the
 * previous and next month, a year list behind the month title, and cancel
 * and confirm. Days outside the range cannot be chosen. Confirm hands over
 * the selected day (none when nothing selectable was selected). The day grid
 * has the focus when it opens: the arrows move the day by a day or a week,
 * PageUp and PageDown by a month (with Shift by a year), Home and End to the
 * month's first and last day, Enter confirms and Escape cancels. The title
 * is a Tab stop whose Enter or Space opens the year list, where the arrows
 * move and Enter chooses the year.
 */
class CalendarPopup : public PickerPopup
{
    Q_OBJECT

public:
    CalendarPopup(QDate firstDate, QDate lastDate, QDate startDay, QWidget *parent = nullptr);

    std::optional<QDate> selectedDate() const { return m_selected; }
    QDate shownMonth() const { return m_month; }
    DayGrid *dayGrid() const { return m_grid; }

    void showMonth(QDate anyDayOfMonth);
    void select(QDate day);
    // The keyboard's way: the selection moves by `days` (the arrows: one day
    // or one week), into the next or previous month when it leaves this one;
    // a day outside the range is not taken.
    void step(int days);
    // PageUp/PageDown and Home/End: the selection moves to that day, or to
    // the nearest one in range.
    void jumpTo(QDate day);
    // The year list's choice: that year's month is shown, and the selected
    // day moves into it.
    void chooseYear(int year);

    // The month title switches between the days and the year list.
    void toggleYears();
    bool showsYears() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshHeader();
    // Where the keys start: the selected day, else the shown month's first
    // day in range.
    QDate keyStart() const;
    bool gridKey(const QKeyEvent *key);

    QDate m_first;
    QDate m_last;
    QDate m_month;
    std::optional<QDate> m_selected;
    QLabel *m_title;
    QAbstractButton *m_previous;
    QAbstractButton *m_next;
    QStackedWidget *m_pages;
    DayGrid *m_grid;
    QListWidget *m_years;
};

// The painted day grid of a month; a click on a day in range selects it.
class DayGrid : public QWidget
{
    Q_OBJECT

public:
    DayGrid(QDate first, QDate last, QWidget *parent = nullptr);

    void setMonth(QDate firstOfMonth);
    void setSelected(std::optional<QDate> day);
    // Where a day of the shown month is drawn (empty when not shown).
    QRect cellRect(QDate day) const;
    bool isSelectable(QDate day) const;

Q_SIGNALS:
    void dayClicked(QDate day);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QDate dateAt(int row, int column) const;
    int leadingBlanks() const;

    QDate m_first;
    QDate m_last;
    QDate m_month;
    std::optional<QDate> m_selected;
};
