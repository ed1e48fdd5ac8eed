/*
 * Turns step names into margins. A name is looked up in one fixed table, and its multiplier is
 * multiplied by the scaled unit and by a flag of 0 or 1 for the side. DimensionEdgeInsets::only()
 * checks the names before it computes anything, so a bad name never yields partly filled margins.
 */
#include "dimension_edge_insets.h"

#include "style_kit/system/services/kit_logger.h"

const QList<std::pair<QString, double>> &DimensionSteps::table()
{
    static const QList<std::pair<QString, double>> steps = {
        {QStringLiteral("none"), 0.0},
        {QStringLiteral("xxs"), 1.0},
        {QStringLiteral("xxsm"), 1.5},
        {QStringLiteral("xs"), 2.0},
        {QStringLiteral("s"), 3.0},
        {QStringLiteral("sm"), 4.0},
        {QStringLiteral("smd"), 4.5},
        {QStringLiteral("md"), 8.0},
        {QStringLiteral("lg"), 10.0},
        {QStringLiteral("xl"), 12.0},
        {QStringLiteral("xxl"), 14.0},
        {QStringLiteral("xxxl"), 16.0},
        {QStringLiteral("xxxxl"), 20.0},
        {QStringLiteral("standard"), 6.0},
    };
    return steps;
}

std::optional<double> DimensionSteps::multiplier(const QString &name)
{
    // The match is exact and case-sensitive.
    for (const auto &[step, value] : table()) {
        if (step == name)
            return value;
    }
    return std::nullopt;
}

QMarginsF DimensionSize::data() const
{
    // With unit 3.4 (factor 0.85) and step "md", a flagged side gets 1 * 3.4 * 8 = 27.2; a side
    // with flag 0 gets 0 whatever its multiplier.
    return {flag.left * unit * left,
            flag.top * unit * top,
            flag.right * unit * right,
            flag.bottom * unit * bottom};
}

QMarginsF DimensionSide::of(const QString &step) const
{
    // An unknown name would count as 0 here without a log line, so a new getter must pass a name
    // that is in the table.
    const double m = DimensionSteps::multiplier(step).value_or(0.0);
    return DimensionSize{m_flag, m_unit, m, m, m, m}.data();
}

QString DimensionEdgeInsets::validateHelperKey(const std::optional<QString> &name)
{
    if (!name || DimensionSteps::multiplier(*name))
        return {};
    return QStringLiteral("Size name \"%1\" is not in the list. Check _Helper class.").arg(*name);
}

QMarginsF DimensionEdgeInsets::only(const Steps &steps, QString *error) const
{
    // Sides are checked left, top, right, bottom, and only the first bad name is reported. On
    // success *error is left as it was, so the caller should pass in an empty text.
    for (const auto *name : {&steps.left, &steps.top, &steps.right, &steps.bottom}) {
        const QString failure = validateHelperKey(*name);
        if (failure.isEmpty())
            continue;
        kitLogger().e(failure);
        if (error)
            *error = failure;
        return {};
    }
    const auto side = [](const std::optional<QString> &name) {
        // The dereference relies on the loop above having returned for unknown names.
        return name ? *DimensionSteps::multiplier(*name) : 0.0;
    };
    const auto flag = [](const std::optional<QString> &name) { return name ? 1.0 : 0.0; };
    const SidesFlag flags{flag(steps.left), flag(steps.top), flag(steps.right), flag(steps.bottom)};
    return DimensionSize{
        flags, m_unit, side(steps.left), side(steps.top), side(steps.right), side(steps.bottom)}
        .data();
}

QMarginsF DimensionEdgeInsets::symmetric(const QString &horizontal, QString *error) const
{
    // With unit 4, "lg" gives 40 left and right and 16 top and bottom.
    const QString sm = QStringLiteral("sm");
    return only({horizontal, sm, horizontal, sm}, error);
}
