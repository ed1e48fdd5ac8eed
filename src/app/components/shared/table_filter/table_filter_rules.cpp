/*
 * Works out from a filter's parameters what its chip says and what its dropdown offers. The chip's
 * path starts at displayText, which asks isActive first and only then lets a helper read the first
 * selected value. Month rows carry two-digit values that the chip text can turn back into names,
 * and year rows carry the same text as value and label. Nothing is stored between calls; the
 * results depend on the arguments, the app's translations and, for the years, the clock.
 */
#include "table_filter_rules.h"

#include "style_kit/system/localization/app_copy.h"
#include "utils/app_clock.h"

#include <array>

namespace {
// The empty entry at 0 lets a month's number serve as its index, so 3 gives "Maret".
const std::array<const char *, 13> kMonths = {"",
                                              "Januari",
                                              "Februari",
                                              "Maret",
                                              "April",
                                              "Mei",
                                              "Juni",
                                              "Juli",
                                              "Agustus",
                                              "September",
                                              "Oktober",
                                              "November",
                                              "Desember"};
constexpr int kYears = 10;

// Needs a present, non-empty selection, as neither the optional nor constFirst is checked here;
// displayText makes sure of it through isActive.
QString firstValue(const TableFilterParams &params)
{
    return params.selectedValues->constFirst();
}

QString singleChoiceText(const TableFilterParams &params)
{
    const QString value = firstValue(params);
    // A selected value that no option carries is shown as it stands. With duplicate values the
    // first option's label wins.
    QString label = value;
    for (const TableFilterOption &option : params.options) {
        if (option.value == value) {
            label = option.label;
            break;
        }
    }
    if (params.type == TableFilterType::yearPicker)
        return AppCopy::instance().tr(QStringLiteral("filter_tahun")) + u' ' + label;
    return label;
}

QString monthText(const TableFilterParams &params)
{
    bool ok = false;
    // The text is read in base 10, so "08" gives 8 and "Agustus". "13" or "abc" falls back to the
    // filter's label, while "0" passes and gives month 0's empty text.
    const int n = firstValue(params).toInt(&ok);
    if (!ok || n < 0 || n > 12)
        return params.label;
    return TableFilterRules::monthName(n);
}
} // namespace

namespace TableFilterRules {

bool isEnabled(const TableFilterParams &params)
{
    return bool(params.onSelect) || bool(params.onApply);
}

bool isActive(const TableFilterParams &params)
{
    return params.selectedValues && !params.selectedValues->isEmpty();
}

bool showsCount(const TableFilterParams &params)
{
    // A count of 0 stays hidden even with showCount set.
    return params.showCount && params.count && *params.count >= 1;
}

QString displayText(const TableFilterParams &params)
{
    switch (params.type) {
    case TableFilterType::singleChoice:
    case TableFilterType::yearPicker:
        return isActive(params) ? singleChoiceText(params) : params.label;
    case TableFilterType::multipleChoice:
        // Both are needed: a selectedLabel left over after the selection is emptied does not show,
        // and a selection without one shows the plain label.
        return params.selectedLabel && isActive(params) ? *params.selectedLabel : params.label;
    case TableFilterType::monthPicker:
        return isActive(params) ? monthText(params) : params.label;
    }
    return params.label;
}

QString monthName(int index)
{
    if (index < 0 || index >= int(kMonths.size()))
        return {};
    return QString::fromLatin1(kMonths.at(index));
}

QList<TableFilterOption> monthRows()
{
    QList<TableFilterOption> rows;
    for (int m = 1; m <= 12; ++m)
        rows.append({QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), monthName(m)});
    return rows;
}

QList<TableFilterOption> yearRows()
{
    // Read once before the loop, so the ten rows stay consecutive even if the year turns
    // meanwhile. In 2025 they run from 2025 down to 2016.
    const int year = AppClock::now().toLocalTime().date().year();
    QList<TableFilterOption> rows;
    for (int i = 0; i < kYears; ++i) {
        const QString text = QString::number(year - i);
        rows.append({text, text});
    }
    return rows;
}

int dropdownWidth(TableFilterType type)
{
    switch (type) {
    case TableFilterType::multipleChoice:
        return 280;
    case TableFilterType::yearPicker:
    case TableFilterType::monthPicker:
        return 260;
    case TableFilterType::singleChoice:
        break;
    }
    return 240;
}

int dropdownHeight(TableFilterType type)
{
    return type == TableFilterType::multipleChoice ? 400 : 350;
}

int bodyHeight(TableFilterType type)
{
    // Either way 100 less than dropdownHeight (400 - 300, 350 - 250), which is the room for what
    // surrounds the list; change the two together.
    return type == TableFilterType::multipleChoice ? 300 : 250;
}

} // namespace TableFilterRules
