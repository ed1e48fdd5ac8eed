/*
 * Builds a column of three inputs and keeps one piece of state, the selected date, which the date
 * field shows as text. A tap on that field runs ctaDatePicker(), which opens a calendar under it;
 * a confirmed pick is stored and refresh() writes it back to the field. The field does not follow
 * the stored date by itself, so a change to the date needs a refresh() after it.
 */
#include "input_list_screen.h"

#include "app/components/shared/datepicker/calendar_popup.h"
#include "style_kit/app/components/input/app_input.h"
#include "style_kit/app/components/input/app_search_box.h"
#include "style_kit/system/extension/date_time_extension.h"
#include "utils/app_clock.h"

#include <QApplication>
#include <QLineEdit>

namespace {

void dropKeyboardFocus()
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

} // namespace

InputListScreen::InputListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
    , m_selectedDate(AppClock::now())
{
    setObjectName(QStringLiteral("inputListScreen"));
    setUnfocusOnBackgroundTap(true);

    AppInput *basic = AppInput::basic();
    basic->setObjectName(QStringLiteral("basicInput"));
    basic->lineEdit()->setObjectName(QStringLiteral("basicInputField"));
    addWidget(basic);

    m_dateField = AppInput::datePicker([this] { ctaDatePicker(); });
    m_dateField->setObjectName(QStringLiteral("datePickerInput"));
    m_dateField->lineEdit()->setObjectName(QStringLiteral("datePickerInputField"));
    addWidget(m_dateField);

    // The kit clears the box itself; the page has nothing to add.
    m_searchBox = new AppSearchBox(QStringLiteral("Search Box Input"), [] {});
    m_searchBox->setObjectName(QStringLiteral("searchBoxInput"));
    m_searchBox->lineEdit()->setObjectName(QStringLiteral("searchBoxInputField"));
    addWidget(m_searchBox);
    finishColumn();
    // Writes to m_dateField, so it has to come after the field is made.
    refresh();
}

void InputListScreen::ctaDatePicker()
{
    // Stands before the guard, so a tap while the calendar is open still takes the focus away.
    dropKeyboardFocus();
    // The QPointer turns null once the popup is destroyed, and only then does a tap make a new
    // one.
    if (m_calendar)
        return;
    // The range and the first month shown follow the clock at the tap, not the
    // date in the field.
    const int year = AppClock::now().date().year();
    // With the clock in 2025 the dates passed are 1 January 1900, 1 January 2025 and 1 January
    // 2024.
    m_calendar =
        new CalendarPopup(QDate(1900, 1, 1), QDate(year, 1, 1), QDate(year - 1, 1, 1), this);
    m_calendar->setObjectName(QStringLiteral("inputDateCalendar"));
    CalendarPopup *calendar = m_calendar;
    connect(calendar, &PickerPopup::finished, this, [this, calendar](bool confirmed) {
        const std::optional<QDate> picked = calendar->selectedDate();
        // Closing without confirming, or confirming without a date, keeps the earlier date and
        // text.
        if (!confirmed || !picked)
            return;
        // A picked date is stored at midnight, while the initial value carries the clock's time of
        // day.
        m_selectedDate = QDateTime(*picked, QTime(0, 0));
        dropKeyboardFocus();
        refresh();
    });
    m_calendar->showUnder(m_dateField);
}

void InputListScreen::refresh()
{
    m_dateField->setText(DateTimeExtension::formatDate(m_selectedDate.date()));
}
