/*
 * Lets the user choose one day from a range, in a month grid with a year list behind its title.
 * DayGrid turns days into cells, paints them and reports clicks; CalendarPopup holds the shown
 * month and the selected day and hands both down to the grid. Clicks, keys and the year list end
 * in select and showMonth, which keep to the range and bring the grid, the confirm button, the
 * arrows and the heading into step. Both classes hold their own copy of the range, set at
 * construction.
 */
#include "calendar_popup.h"

#include "indonesian_dates.h"
#include "style_kit/system/style/theme/app_colors.h"

#include "app/widgets/control_fonts.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/field_icon_button.h"
#include "utils/app_clock.h"

#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QColor kPrimary(AppColors::primary);
const QColor kText(AppColors::darkText);
const QColor kMuted(AppColors::hint);
const QColor kDisabled(AppColors::outline);
constexpr int kHeaderRows = 1;
// Six weeks are enough for any month: at most 6 blanks and 31 days take 37 of the 42 cells.
constexpr int kWeeks = 6;

// Columns between the first day of the week and this day, 0 to 6. The added 7 keeps the remainder
// from going negative: with Sunday (7) first, Monday (1) gives (1 - 7 + 7) % 7 = 1.
int weekdayColumn(Qt::DayOfWeek day, Qt::DayOfWeek firstDay)
{
    return (int(day) - int(firstDay) + 7) % 7;
}
} // namespace

DayGrid::DayGrid(QDate first, QDate last, QWidget *parent)
    : QWidget(parent)
    , m_first(first)
    , m_last(last)
{
    setObjectName(QStringLiteral("calendarDayGrid"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(7 * 40, (kWeeks + kHeaderRows) * 36);
}

void DayGrid::setMonth(QDate firstOfMonth)
{
    // The other methods count days from m_month, so it must be the first of the month whatever day
    // is passed.
    m_month = QDate(firstOfMonth.year(), firstOfMonth.month(), 1);
    update();
}

void DayGrid::setSelected(std::optional<QDate> day)
{
    m_selected = day;
    update();
}

// Both bounds are themselves in range. Bounds the wrong way round leave no day selectable.
bool DayGrid::isSelectable(QDate day) const
{
    return day.isValid() && day >= m_first && day <= m_last;
}

// Empty cells before the 1st: a month that begins on a Wednesday has 2 when the week starts on
// Monday and 3 when it starts on Sunday.
int DayGrid::leadingBlanks() const
{
    const Qt::DayOfWeek firstDay = IndonesianDates::locale().firstDayOfWeek();
    return weekdayColumn(Qt::DayOfWeek(m_month.dayOfWeek()), firstDay);
}

QDate DayGrid::dateAt(int row, int column) const
{
    const int index = row * 7 + column - leadingBlanks();
    if (index < 0 || index >= m_month.daysInMonth())
        return {};
    return m_month.addDays(index);
}

QRect DayGrid::cellRect(QDate day) const
{
    if (!day.isValid() || day.year() != m_month.year() || day.month() != m_month.month())
        return {};
    // With 2 blanks the 15th has index 14 + 2 = 16: column 16 % 7 = 2 and row 16 / 7 + 1 = 3, both
    // counted from 0, where row 0 holds the weekday names.
    const int index = day.day() - 1 + leadingBlanks();
    const int rows = kWeeks + kHeaderRows;
    const int w = width() / 7;
    const int h = height() / rows;
    return QRect((index % 7) * w, (index / 7 + kHeaderRows) * h, w, h);
}

void DayGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int rows = kWeeks + kHeaderRows;
    // The same whole-number division as in cellRect, so that the weekday names stand above their
    // columns. Pixels left over stay free at the right and the bottom.
    const int w = width() / 7;
    const int h = height() / rows;
    const QLocale locale = IndonesianDates::locale();
    const Qt::DayOfWeek firstDay = locale.firstDayOfWeek();
    p.setFont(ControlFonts::poppins(12, 500));
    p.setPen(kMuted);
    for (int c = 0; c < 7; ++c) {
        // Qt numbers the days 1 to 7 from Monday. With Sunday first, c = 0 gives (7 - 1 + 0) % 7 +
        // 1 = 7 and c = 1 gives 1.
        const int day = (int(firstDay) - 1 + c) % 7 + 1;
        p.drawText(
            QRect(c * w, 0, w, h), Qt::AlignCenter, locale.dayName(day, QLocale::ShortFormat));
    }
    const QDate today = AppClock::now().date();
    for (int d = 1; d <= m_month.daysInMonth(); ++d) {
        const QDate day = m_month.addDays(d - 1);
        const QRect cell = cellRect(day);
        // The smaller side decides, so the circle fits the cell: 40 by 36 gives a radius of 18 - 2
        // = 16.
        const double r = std::min(cell.width(), cell.height()) / 2.0 - 2;
        const bool selected = m_selected && *m_selected == day;
        const bool selectable = isSelectable(day);
        // A selected today gets the filled disc alone, without the ring.
        if (selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(kPrimary);
            p.drawEllipse(QRectF(cell).center(), r, r);
        } else if (day == today) {
            p.setPen(QPen(kPrimary, 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(cell).center(), r, r);
        }
        p.setFont(ControlFonts::poppins(13, selected ? 600 : 400));
        p.setPen(selected ? QColor(Qt::white) : selectable ? kText : kDisabled);
        p.drawText(cell, Qt::AlignCenter, QString::number(d));
    }
}

// Looks for the day through cellRect, so a click hits what is painted there. The weekday row and
// the blank cells match no day, and a day out of range ends the search without a signal.
void DayGrid::mouseReleaseEvent(QMouseEvent *event)
{
    for (int d = 1; d <= m_month.daysInMonth(); ++d) {
        const QDate day = m_month.addDays(d - 1);
        if (cellRect(day).contains(event->position().toPoint())) {
            if (isSelectable(day))
                Q_EMIT dayClicked(day);
            return;
        }
    }
}

CalendarPopup::CalendarPopup(QDate firstDate, QDate lastDate, QDate startDay, QWidget *parent)
    : PickerPopup(true, parent)
    , m_first(firstDate)
    , m_last(lastDate)
    , m_pages(new QStackedWidget(this))
    , m_grid(new DayGrid(firstDate, lastDate, this))
    , m_years(new QListWidget(this))
{
    setObjectName(QStringLiteral("calendarPopup"));
    setFixedSize(325, 400);
    const Navigation navigation = addNavigation(QStringLiteral("calendar"), 14);
    m_title = navigation.title;
    m_previous = navigation.previous;
    m_next = navigation.next;
    m_title->setCursor(Qt::PointingHandCursor);
    m_title->setFocusPolicy(Qt::TabFocus);
    m_title->setAccessibleName(QStringLiteral("Pilih tahun"));
    // The title is a QLabel, which has no clicked signal; the filter gives it its clicks and keys,
    // and lets the popup see the keys of the grid and the year list first.
    m_title->installEventFilter(this);
    m_grid->installEventFilter(this);
    m_years->installEventFilter(this);

    m_years->setObjectName(QStringLiteral("calendarYears"));
    m_years->setFrameShape(QFrame::NoFrame);
    m_years->setFont(ControlFonts::poppins(14, 400));
    m_years->setStyleSheet(
        // No padding across: the style pads only the chosen year's item, which
        // would stand indented apart from the others.
        QStringLiteral("QListWidget { background: white; outline: 0; }"
                       "QListWidget::item { padding: 6px 0px; color: %1; }"
                       "QListWidget::item:selected { background: %2; color: %3; }")
            .arg(AppColors::css(AppColors::darkText),
                 AppColors::css(AppColors::lightBlue),
                 AppColors::css(AppColors::primary)));
    // One row for each year without a break, since refreshHeader finds a year's row by
    // subtraction.
    for (int year = m_first.year(); year <= m_last.year(); ++year)
        m_years->addItem(QString::number(year));
    m_pages->addWidget(m_grid);
    m_pages->addWidget(m_years);
    body()->addWidget(m_pages, 1);

    connect(
        m_previous, &QAbstractButton::clicked, this, [this] { showMonth(m_month.addMonths(-1)); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { showMonth(m_month.addMonths(1)); });
    connect(m_grid, &DayGrid::dayClicked, this, &CalendarPopup::select);
    // Serves the mouse; Enter and Space on the list are handled in eventFilter.
    connect(m_years, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        chooseYear(item->text().toInt());
    });
    // In reading order: the heading, the days, then cancel and confirm.
    setTabOrder(m_title, m_previous);
    setTabOrder(m_previous, m_next);
    setTabOrder(m_next, m_grid);
    setTabOrder(m_grid, m_years);
    setTabOrder(m_years, cancelButton());
    setTabOrder(cancelButton(), confirmButton());

    // A start day out of range selects nothing and leaves confirm disabled, but the popup still
    // opens on the nearest month, because showMonth clamps it.
    if (m_grid->isSelectable(startDay))
        m_selected = startDay;
    m_grid->setSelected(m_selected);
    setConfirmEnabled(m_selected.has_value());
    showMonth(startDay.isValid() ? startDay : m_first);
    // The keys go to the days from the start (the popup gives the focus to
    // its focus child when it opens).
    m_grid->setFocus(Qt::PopupFocusReason);
}

void CalendarPopup::showMonth(QDate anyDayOfMonth)
{
    QDate month(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    const QDate firstMonth(m_first.year(), m_first.month(), 1);
    // Bounds the wrong way round (a screen moved one past the other) allow no
    // day; the first month is shown.
    const QDate lastMonth = std::max(firstMonth, QDate(m_last.year(), m_last.month(), 1));
    // A request beyond the range is cut, not refused: August with a range that ends on 5 June
    // shows June. std::clamp needs its low bound to be no greater than its high one, which the
    // std::max above ensures.
    month = std::clamp(month, firstMonth, lastMonth);
    m_month = month;
    m_grid->setMonth(month);
    refreshHeader();
}

// The range is checked here again because days also arrive from the keys and from callers. The
// shown month stays as it is; step and jumpTo change it when the day lies in another one.
void CalendarPopup::select(QDate day)
{
    if (!m_grid->isSelectable(day))
        return;
    m_selected = day;
    m_grid->setSelected(day);
    setConfirmEnabled(true);
}

// With March shown and a range that starts on the 10th, the keys start on 10 March.
QDate CalendarPopup::keyStart() const
{
    // Nothing selected yet (the start lay outside the range): the keys start
    // from the shown month's first day that can be chosen.
    return m_selected ? *m_selected : std::clamp(m_month, m_first, std::max(m_first, m_last));
}

// With nothing selected, the first arrow key takes keyStart itself, not the day beside it. A step
// past a bound is dropped, not shortened: Down three days before the last day changes nothing.
void CalendarPopup::step(int days)
{
    const QDate day = m_selected ? m_selected->addDays(days) : keyStart();
    if (!m_grid->isSelectable(day))
        return;
    select(day);
    // Moving right from 31 January brings up February; within a month the heading and the grid's
    // month need no update.
    if (day.year() != m_month.year() || day.month() != m_month.month())
        showMonth(day);
}

// Unlike step, this shortens the move: with 20 June as the last day, End on 5 June selects the
// 20th.
void CalendarPopup::jumpTo(QDate day)
{
    // Reversed bounds have to be refused before std::clamp, whose result is undefined for them.
    if (!day.isValid() || m_first > m_last)
        return;
    day = std::clamp(day, m_first, m_last);
    select(day);
    if (day.year() != m_month.year() || day.month() != m_month.month())
        showMonth(day);
}

void CalendarPopup::chooseYear(int year)
{
    if (m_selected) {
        // The same day and month in that year (29 February becomes the 28th),
        // so that the keys go on from there.
        const QDate month(year, m_selected->month(), 1);
        // jumpTo may still move the day into the range: with a range from 10 May 2020, going from
        // 3 March 2022 to 2020 selects 10 May 2020.
        jumpTo(month.addDays(std::min(m_selected->day(), month.daysInMonth()) - 1));
    } else {
        showMonth(QDate(year, m_month.month(), 1));
    }
    // Read before the page changes, because hiding the list takes the focus from it.
    const bool hadFocus = m_years->hasFocus();
    m_pages->setCurrentWidget(m_grid);
    if (hadFocus)
        m_grid->setFocus(Qt::OtherFocusReason);
}

void CalendarPopup::refreshHeader()
{
    m_title->setText(IndonesianDates::format(m_month, QStringLiteral("MMMM yyyy")) +
                     QStringLiteral(" ▾"));
    // Both bounds are reduced to the first of their month, as m_month is. Compared with a last day
    // of 20 June itself, the next arrow would stay enabled in June.
    m_previous->setEnabled(m_month > QDate(m_first.year(), m_first.month(), 1));
    m_next->setEnabled(m_month < QDate(m_last.year(), m_last.month(), 1));
    // A range that starts in 1950 has 2024 in row 74. Setting the current row emits no
    // itemClicked, so this does not lead back into chooseYear.
    const int yearRow = m_month.year() - m_first.year();
    m_years->setCurrentRow(yearRow);
}

void CalendarPopup::toggleYears()
{
    const bool years = m_pages->currentWidget() != m_years;
    // Asked before the switch, as in chooseYear. On the way back the focus moves to the grid only
    // if the list had it.
    const bool yearsHadFocus = m_years->hasFocus();
    m_pages->setCurrentWidget(years ? static_cast<QWidget *>(m_years) : m_grid);
    if (years && m_years->currentItem())
        m_years->scrollToItem(m_years->currentItem(), QAbstractItemView::PositionAtCenter);
    // The keys follow the page shown: the arrows then move through the years.
    if (years)
        m_years->setFocus(Qt::OtherFocusReason);
    else if (yearsHadFocus)
        m_grid->setFocus(Qt::OtherFocusReason);
}

bool CalendarPopup::showsYears() const
{
    return m_pages->currentWidget() == m_years;
}

// Returns true for a key it knows, also when a bound kept the selection where it was, so that the
// key goes no further.
bool CalendarPopup::gridKey(const QKeyEvent *key)
{
    static const QHash<int, int> kSteps{
        {Qt::Key_Left, -1}, {Qt::Key_Right, 1}, {Qt::Key_Up, -7}, {Qt::Key_Down, 7}};
    if (const auto found = kSteps.constFind(key->key()); found != kSteps.constEnd()) {
        step(*found);
        return true;
    }
    const QDate from = keyStart();
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    switch (key->key()) {
    case Qt::Key_PageUp:
        // Qt cuts the day to the length of the new month: PageUp on 31 March gives 28 or 29
        // February. jumpTo then fits the result into the range.
        jumpTo(shift ? from.addYears(-1) : from.addMonths(-1));
        return true;
    case Qt::Key_PageDown:
        jumpTo(shift ? from.addYears(1) : from.addMonths(1));
        return true;
    case Qt::Key_Home:
        jumpTo(QDate(from.year(), from.month(), 1));
        return true;
    case Qt::Key_End:
        jumpTo(QDate(from.year(), from.month(), from.daysInMonth()));
        return true;
    default:
        return false;
    }
}

bool CalendarPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_title && event->type() == QEvent::MouseButtonRelease) {
        toggleYears();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool choose = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                            key->key() == Qt::Key_Space;
        // gridKey does not take Enter or Space, so on the grid these go on to the base class.
        if (watched == m_grid && gridKey(key))
            return true;
        if (watched == m_title && choose) {
            toggleYears();
            return true;
        }
        // The list would pass Enter on to the card, which confirms the day.
        if (watched == m_years && choose) {
            if (QListWidgetItem *item = m_years->currentItem())
                chooseYear(item->text().toInt());
            // Also taken when the list has no current item, so that Enter there does not confirm.
            return true;
        }
    }
    return PickerPopup::eventFilter(watched, event);
}
