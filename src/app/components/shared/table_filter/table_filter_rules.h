#pragma once

#include "style_kit/system/style/theme/app_colors.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The filter's kinds; screens and tests tell them apart by position, so the order stays.
enum class TableFilterType { singleChoice, multipleChoice, yearPicker, monthPicker };

struct TableFilterOption
{
    QString value; // what the callbacks report and the selection holds
    QString label; // what the user sees

    bool operator==(const TableFilterOption &) const = default;
};

struct TableFilterParams
{
    QString label;                        // chip text with nothing chosen; heading of the dropdown
    std::optional<QString> selectedLabel; // chip text of an active multiple choice
    TableFilterType type = TableFilterType::singleChoice;
    QList<TableFilterOption> options;
    std::optional<QStringList> selectedValues; // the committed selection
    std::function<void()> onClear;
    std::function<void(const QStringList &values)> onApply;
    std::function<void(const QString &value)> onSelect;
    bool showCount = false;
    std::optional<int> count;
    QColor activeColor = QColor(AppColors::primary);
    QColor borderColor = QColor(AppColors::border);
};

/*
 * What the filter chip shows and offers, as pure rules over its parameters:
 * the chip text, whether it is enabled and active, the year and month rows
 * and the dropdown's size.
 */
namespace TableFilterRules {

// A filter without onSelect and onApply is drawn disabled and never opens.
bool isEnabled(const TableFilterParams &params);
// Active: a committed selection that is present and not empty.
bool isActive(const TableFilterParams &params);
bool showsCount(const TableFilterParams &params);

QString displayText(const TableFilterParams &params);

// Index 0 is the empty text, 1 to 12 the months' names; anything else is empty.
QString monthName(int index);
// "01" to "12" with the months' names.
QList<TableFilterOption> monthRows();
// The current year of AppClock's local date first, then the nine before it.
QList<TableFilterOption> yearRows();

int dropdownWidth(TableFilterType type);
int dropdownHeight(TableFilterType type);
// Height of the scrolling list inside the dropdown.
int bodyHeight(TableFilterType type);

} // namespace TableFilterRules
