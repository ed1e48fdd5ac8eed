#pragma once

#include "gallery_page.h"

#include "app/components/shared/datepicker/calendar_popup.h"

#include <QDateTime>
#include <QPointer>

class AppInput;
class AppSearchBox;

// Gallery page: the kit's basic input, read-only date field and search box.
class InputListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit InputListScreen(QWidget *parent = nullptr);

    QDateTime selectedDate() const { return m_selectedDate; }
    AppInput *dateField() const { return m_dateField; }
    // The calendar while it is open.
    CalendarPopup *openCalendar() const { return m_calendar; }

private:
    void ctaDatePicker();
    void refresh();

    QDateTime m_selectedDate;
    AppInput *m_dateField;
    AppSearchBox *m_searchBox;
    QPointer<CalendarPopup> m_calendar;
};
