/*
 * Shows a day or a month as text in a form field and opens a picker under its box to change it.
 * The text lives in the controller: showText reads it, and startDay and startMonth turn it back
 * into a date, so that the picker opens on what the user sees. A confirmed picker goes through
 * take, which stores the moment, writes the text, calls onChanged and then userChanged. A text set
 * from elsewhere arrives in controllerChanged and is reported by valueChanged; m_taking tells the
 * two ways apart.
 */
#include "datepicker2.h"

#include "calendar_popup.h"
#include "indonesian_dates.h"
#include "month_picker_popup.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/field_box.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/elided_label.h"
#include "style_kit/system/localization/app_copy.h"
#include "utils/app_clock.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The default calendar icon: grey, 15 free on its right.
class CalendarIcon : public QWidget
{
public:
    explicit CalendarIcon(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(24 + 15, 24);
        // The mouse passes through to the box, whose events open the picker.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        ControlIcons::calendarMonth().paint(p, QRectF(0, 0, 24, 24), QColor(AppColors::grey600));
    }
};

QDateTime midnight(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace

Datepicker2::Datepicker2(Params params, QWidget *parent)
    : FormFieldWidget(parent)
    , m_params(std::move(params))
    , m_box(new FieldBox(outlinedDecoration(m_params.radiusType), this))
    , m_text(new ElidedLabel(m_box))
    , m_error(createErrorLabel(FontFamily::poppins, this))
{
    setObjectName(QStringLiteral("datepicker2"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_box->setObjectName(QStringLiteral("datepickerField"));
    m_box->setFocusPolicy(Qt::StrongFocus);
    m_box->setCursor(Qt::PointingHandCursor);
    m_box->installEventFilter(this);
    m_text->setObjectName(QStringLiteral("datepickerText"));
    m_text->setFont(fieldTextStyle().font());

    if (QWidget *prefix = getIcon(m_params.prefixIcon, iconBoxWidth(int(m_params.size)))) {
        m_box->row()->insertWidget(0, prefix);
        m_box->row()->setContentsMargins(0, 0, 0, 0);
    } else {
        m_box->row()->setContentsMargins(12, 0, 0, 0);
    }
    m_box->row()->addWidget(m_text, 1);
    if (m_params.suffixIcon)
        m_box->row()->addWidget(m_params.suffixIcon);
    else
        m_box->row()->addWidget(new CalendarIcon(m_box));

    m_error->setObjectName(QStringLiteral("datepickerError"));

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_box);
    m_column->addWidget(m_error);
    // Needs m_column, because the label is inserted there above the box.
    showLabel();

    if (m_params.controller) {
        // Noted before connecting, so that a signal that brings no new text is not taken for a
        // change.
        m_seenText = m_params.controller->text();
        connect(m_params.controller,
                &TextEditingController::changed,
                this,
                &Datepicker2::controllerChanged);
    }
    showText();
}

// The pickers are made without a parent, so the field's end would not take an open one with it.
Datepicker2::~Datepicker2()
{
    if (m_picker)
        m_picker->close();
}

// The bounds are read when a picker is made, so a new one counts from the next opening.
void Datepicker2::setFirstDate(const std::optional<QDateTime> &firstDate)
{
    m_params.firstDate = firstDate;
}

void Datepicker2::setLastDate(const std::optional<QDateTime> &lastDate)
{
    m_params.lastDate = lastDate;
}

void Datepicker2::setLabel(const std::optional<QString> &label)
{
    m_params.label = label;
    showLabel();
}

void Datepicker2::setPlaceholder(const QString &placeholder)
{
    m_params.placeholder = placeholder;
    showText();
}

void Datepicker2::showLabel()
{
    // Deleting the old label also takes it out of m_column. When getLabel gives none, the box is
    // the first row.
    delete m_label;
    m_label = getLabel(m_params.label, true, m_params.labelColor);
    if (m_label) {
        m_label->setParent(this);
        m_column->insertWidget(0, m_label);
    }
}

QDateTime Datepicker2::firstDate() const
{
    return m_params.firstDate.value_or(midnight(QDate(1950, 1, 1)));
}

QDateTime Datepicker2::lastDate() const
{
    return m_params.lastDate.value_or(midnight(QDate(2101, 1, 1)));
}

void Datepicker2::open()
{
    // While m_picker is set, a further activation opens no second picker.
    if (m_picker)
        return;
    if (m_params.type == DatePicker2Type::date)
        selectDate();
    else
        selectMonth();
}

// The first source that has a day wins: the text shown, the last pick, the last date allowed,
// today. The text comes before the pick because a screen may have replaced it since. An empty
// field with a last date of 30 June 2024 thus starts there and not on today.
QDate Datepicker2::startDay() const
{
    const QString text = m_params.controller ? m_params.controller->text() : QString();
    if (const std::optional<QDate> shown = dayOfText(text, m_params.dateFormat))
        return *shown;
    if (m_chosen)
        return m_chosen->date();
    if (m_params.lastDate)
        return m_params.lastDate->date();
    return AppClock::now().date();
}

QDate Datepicker2::startMonth() const
{
    // The month the field shows, also when a screen filled it in: the picker
    // opens on the period the user sees.
    const QString text = m_params.controller ? m_params.controller->text().trimmed() : QString();
    const qsizetype comma = text.lastIndexOf(QStringLiteral(", "));
    bool isYear = false;
    // For "Januari, 2024" the text two places after the last comma start is "2024". Without a
    // comma, or with one at the very start, the year stays unread.
    const int year = comma > 0 ? text.mid(comma + 2).toInt(&isYear) : 0;
    if (isYear) {
        // The month's name is not parsed: the text that monthText would write for each month of
        // that year is compared with the field's, whatever the case. If none matches, the last
        // pick or today decides.
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            if (monthText(first).compare(text, Qt::CaseInsensitive) == 0)
                return first;
        }
    }
    return m_chosen ? m_chosen->date() : AppClock::now().date();
}

// Depends on the wording of the placeholder: with "akhir" in it, in any case, a first date of 15
// March becomes 1 March; without it the bound stays on the 15th.
QDateTime Datepicker2::firstSelectableMonth() const
{
    // The end of a period may fall in the month in which it starts.
    if (m_params.firstDate && m_params.placeholder.toLower().contains(QLatin1String("akhir"))) {
        const QDate first = m_params.firstDate->date();
        return midnight(QDate(first.year(), first.month(), 1));
    }
    return firstDate();
}

QString Datepicker2::dayText(const QDate &day, const std::optional<QString> &dateFormat)
{
    if (dateFormat)
        return IndonesianDates::format(day, *dateFormat);
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<QDate> Datepicker2::dayOfText(const QString &text,
                                            const std::optional<QString> &dateFormat)
{
    // The day the field shows, whichever way it was written: in the field's
    // own format, as a screen presets it ("05 Januari 2024"), or hyphenated
    // as a field without a format writes it. A picker that cannot read its
    // own text would open on another day and save that one on "Oke".
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A reading that fails is not the end: the text goes on to the next form, so a field with a
    // format can still read one that was written with hyphens.
    if (dateFormat) {
        const QDate day = IndonesianDates::locale().toDate(trimmed, *dateFormat);
        if (day.isValid())
            return day;
    }
    if (const std::optional<QDate> day = IndonesianDates::parseDayMonthYear(trimmed))
        return day;
    const QDate hyphenated = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    if (hyphenated.isValid())
        return hyphenated;
    return std::nullopt;
}

QString Datepicker2::monthText(const QDate &month)
{
    return IndonesianDates::format(month, QStringLiteral("MMMM, yyyy"));
}

void Datepicker2::selectDate()
{
    auto *picker = new CalendarPopup(firstDate().date(), lastDate().date(), startDay());
    m_picker = picker;
    // Passing this as the context drops the connection when the field is destroyed, so the lambda
    // cannot run on a field that is gone.
    connect(picker, &PickerPopup::finished, this, [this, picker](bool confirmed) {
        const std::optional<QDate> day = picker->selectedDate();
        // Cancelling, or confirming with no day, leaves the text and m_chosen as they were and
        // reports nothing.
        if (!confirmed || !day)
            return;
        take(midnight(*day), dayText(*day, m_params.dateFormat));
    });
    picker->showUnder(m_box);
}

void Datepicker2::selectMonth()
{
    auto *picker = new MonthPickerPopup(firstSelectableMonth(), lastDate(), startMonth());
    m_picker = picker;
    connect(picker, &PickerPopup::finished, this, [this, picker](bool confirmed) {
        const std::optional<QDate> month = picker->selectedMonth();
        if (!confirmed || !month)
            return;
        // A month is kept as a moment too, the midnight that begins the date the picker hands
        // over.
        take(midnight(*month), monthText(*month));
    });
    picker->showUnder(m_box);
}

void Datepicker2::take(const QDateTime &moment, const QString &text)
{
    m_chosen = moment;
    // Set around setText, so that a change signalled from inside it is only rechecked in
    // controllerChanged. Otherwise one pick would be reported twice, there and by userChanged
    // below.
    m_taking = true;
    if (m_params.controller)
        m_params.controller->setText(text);
    m_taking = false;
    if (m_params.onChanged)
        m_params.onChanged(moment);
    // Comes last, when m_chosen and the controller hold the new value and onChanged has run.
    userChanged();
}

void Datepicker2::controllerChanged()
{
    showText();
    // No null check is needed: the constructor connects this slot only when there is a controller.
    const QString text = m_params.controller->text();
    // The display is refreshed in any case, but a signal with the same text as before is not
    // reported as a change.
    if (text == m_seenText)
        return;
    m_seenText = text;
    // A pick reports itself once it is complete; a text the screen sets is
    // reported here.
    if (m_taking)
        recheck();
    else
        valueChanged();
}

void Datepicker2::showText()
{
    const QString text = m_params.controller ? m_params.controller->text() : QString();
    if (text.isEmpty()) {
        m_text->setText(m_params.placeholder);
        m_text->setColor(InputColors::hint);
    } else {
        m_text->setText(text);
        m_text->setColor(InputColors::text);
    }
}

// Judges the controller's text and not m_chosen, so a date filled in by a screen counts as an
// answer. Only emptiness is tested, not whether the text can be read as a date.
std::optional<QString> Datepicker2::validationMessage() const
{
    if (!m_params.controller || m_params.controller->text().isEmpty())
        return AppCopy::instance().tr(QStringLiteral("required"));
    return std::nullopt;
}

void Datepicker2::errorChanged()
{
    m_error->setText(errorText().value_or(QString()));
    m_error->setVisible(hasError());
    m_box->setError(hasError());
}

bool Datepicker2::eventFilter(QObject *watched, QEvent *event)
{
    // The activating event ends here, so the box does not handle it as well; other events go on to
    // the base class.
    if (watched == m_box && FieldBox::isActivation(event)) {
        open();
        return true;
    }
    return FormFieldWidget::eventFilter(watched, event);
}
