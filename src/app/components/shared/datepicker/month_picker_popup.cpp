/*
 * Shows twelve months under a year heading and keeps two separate states: the year on show and the
 * month picked. The constructor derives the range of years from the two bounds; after that the
 * arrows go through showYear and the cells through select, and both end in refresh, which sets
 * title, arrows, cells and confirm button from those states. A pick survives a change of year, so
 * confirming stays possible while the picked cell is out of view.
 */
#include "month_picker_popup.h"

#include "indonesian_dates.h"
#include "style_kit/system/style/theme/app_colors.h"

#include "app/widgets/control_fonts.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/field_icon_button.h"
#include "style_kit/system/style/focus_look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

const QColor kPrimary(AppColors::primary);
const QColor kText(AppColors::darkText);
const QColor kDisabled(AppColors::outline);

// One month of the grid: a pill, filled while chosen.
class MonthCell : public QAbstractButton
{
public:
    MonthCell(const QString &text, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(text);
        setFont(ControlFonts::poppins(13, 500));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(72, 40);
    }
    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath pill;
        const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
        pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
        if (m_chosen) {
            p.fillPath(pill, kPrimary);
        } else if (isEnabled() && (underMouse() || FocusLook::shows(this))) {
            p.fillPath(pill, QColor(AppColors::lightBlue));
        }
        p.setPen(m_chosen ? QColor(Qt::white) : isEnabled() ? kText : kDisabled);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
        // In a cell 40 high the pill is 32 high with radius 16, and the ring's box is 38 high with
        // radius 19, so the ring runs around the pill and still fits inside the cell.
        if (FocusLook::shows(this))
            PickerFocus::paintRing(p, box.adjusted(-3, -3, 3, 3), box.height() / 2 + 3);
    }
    // The hover fill depends on underMouse(), so crossing the edge has to ask for a repaint.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    bool m_chosen = false;
};

} // namespace

MonthPickerPopup::MonthPickerPopup(QDateTime firstMoment,
                                   QDateTime lastMoment,
                                   QDate startMonth,
                                   QWidget *parent)
    : PickerPopup(false, parent)
    , m_first(std::move(firstMoment))
    , m_last(std::move(lastMoment))
    , m_year(startMonth.year())
{
    // The first and the last month that may be chosen, by their first days.
    QDate first(m_first.date().year(), m_first.date().month(), 1);
    // A bound inside a month rules that month out, as isSelectable tests its first midnight: from
    // 15 March 2024 the first month is April, from 1 March 00:00 it is March.
    if (QDateTime(first, QTime(0, 0)) < m_first)
        first = first.addMonths(1);
    const QDate last(m_last.date().year(), m_last.date().month(), 1);
    // No month begins between 10 and 20 May 2024: first moves on to June, last is May, and the
    // else branch runs.
    if (first <= last) {
        m_lowYear = first.year();
        m_highYear = last.year();
    } else {
        // Nothing may be chosen; the years of the bounds are still shown.
        m_lowYear = std::min(m_first.date().year(), m_last.date().year());
        // With min and max the low year is not above the high one even for swapped bounds;
        // std::clamp needs that order.
        m_highYear = std::max(m_first.date().year(), m_last.date().year());
    }
    // Opens on a year that holds months to choose from.
    m_year = std::clamp(m_year, m_lowYear, m_highYear);
    setObjectName(QStringLiteral("monthPickerPopup"));
    setFixedWidth(325);
    const Navigation navigation = addNavigation(QStringLiteral("monthPicker"), 16);
    m_title = navigation.title;
    m_previous = navigation.previous;
    m_next = navigation.next;

    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    for (int month = 1; month <= 12; ++month) {
        auto *cell = new MonthCell(IndonesianDates::shortMonthName(month), this);
        cell->setObjectName(QStringLiteral("month_%1").arg(month));
        connect(cell, &QAbstractButton::clicked, this, [this, month] { select(month); });
        // Three months to a row: May lands in row 4 / 3 = 1, column 4 % 3 = 1.
        grid->addWidget(cell, (month - 1) / 3, (month - 1) % 3);
        // refresh looks a cell up by month - 1 and casts it to MonthCell, so the list must hold
        // these cells in calendar order.
        m_months.append(cell);
    }
    body()->addLayout(grid);

    connect(m_previous, &QAbstractButton::clicked, this, [this] { showYear(m_year - 1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { showYear(m_year + 1); });
    const QDate start(startMonth.year(), startMonth.month(), 1);
    // A start month out of bounds is not moved to the nearest allowed one: nothing is picked, and
    // confirm stays disabled until a month is.
    if (isSelectable(start.year(), start.month()))
        m_selected = start;
    refresh();
}

bool MonthPickerPopup::isSelectable(int year, int month) const
{
    const QDateTime moment(QDate(year, month, 1), QTime(0, 0));
    return moment >= m_first && moment <= m_last;
}

void MonthPickerPopup::showYear(int year)
{
    m_year = std::clamp(year, m_lowYear, m_highYear);
    refresh();
}

void MonthPickerPopup::select(int month)
{
    // Disabled cells take no clicks, so this is for calls from code; a refused month leaves the
    // earlier pick in place.
    if (!isSelectable(m_year, month))
        return;
    m_selected = QDate(m_year, month, 1);
    refresh();
}

void MonthPickerPopup::refresh()
{
    m_title->setText(QString::number(m_year));
    m_previous->setEnabled(m_year > m_lowYear);
    m_next->setEnabled(m_year < m_highYear);
    for (int month = 1; month <= 12; ++month) {
        auto *cell = static_cast<MonthCell *>(m_months.at(month - 1));
        cell->setEnabled(isSelectable(m_year, month));
        // The year is compared too, so a pick of May 2024 does not fill May when 2025 is on show.
        cell->setChosen(m_selected && m_selected->year() == m_year && m_selected->month() == month);
    }
    setConfirmEnabled(m_selected.has_value());
}
