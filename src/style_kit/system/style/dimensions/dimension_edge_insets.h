#pragma once

#include <QList>
#include <QMarginsF>
#include <QString>

#include <optional>
#include <utility>

/*
 * Edge insets by step names. A step name ("none", "xxs", ... "xxxxl",
 * "standard") stands for a multiplier of the scaled unit (the spacing scale's
 * base unit times its screen factor); AppSpacer holds one DimensionEdgeInsets
 * built for its scaled unit.
 */
namespace DimensionSteps {
// Step name to multiplier, in the order the scale lists them.
const QList<std::pair<QString, double>> &table();
// The step's multiplier, or nothing for a name the table lacks.
std::optional<double> multiplier(const QString &name);
} // namespace DimensionSteps

// Which sides a set of insets applies to: 1.0 for a side that takes the length, else 0.0.
struct SidesFlag
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// A flag, the scaled unit and one step multiplier per side.
struct DimensionSize
{
    SidesFlag flag;
    double unit = 0.0;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    // Each side is flag times unit times multiplier.
    QMarginsF data() const;
};

// One combination of sides; each getter gives that step on those sides and 0 elsewhere.
class DimensionSide
{
public:
    DimensionSide(double unit, SidesFlag flag)
        : m_unit(unit)
        , m_flag(flag)
    {}

    QMarginsF s() const { return of(QStringLiteral("s")); }
    QMarginsF xs() const { return of(QStringLiteral("xs")); }
    QMarginsF sm() const { return of(QStringLiteral("sm")); }
    QMarginsF standard() const { return of(QStringLiteral("standard")); }

private:
    QMarginsF of(const QString &step) const;

    double m_unit;
    SidesFlag m_flag;
};

class DimensionEdgeInsets
{
public:
    // A side left out takes step "none".
    struct Steps
    {
        std::optional<QString> left;
        std::optional<QString> top;
        std::optional<QString> right;
        std::optional<QString> bottom;
    };

    explicit DimensionEdgeInsets(double scaledUnit)
        : m_unit(scaledUnit)
    {}

    double scaledUnit() const { return m_unit; }

    // Named sides take their step, the others 0. A name the table lacks gives
    // empty insets, the error text in *error and a line in the kit's log.
    QMarginsF only(const Steps &steps, QString *error = nullptr) const;
    // Left and right take the named step, top and bottom step "sm".
    QMarginsF symmetric(const QString &horizontal, QString *error = nullptr) const;

    // Nothing passes; a name the table lacks gives the error text, else an empty text.
    static QString validateHelperKey(const std::optional<QString> &name);

    DimensionSide top() const { return {m_unit, {0, 1, 0, 0}}; }
    DimensionSide right() const { return {m_unit, {0, 0, 1, 0}}; }
    DimensionSide horizontal() const { return {m_unit, {1, 0, 1, 0}}; }
    DimensionSide vertical() const { return {m_unit, {0, 1, 0, 1}}; }
    DimensionSide all() const { return {m_unit, {1, 1, 1, 1}}; }

private:
    double m_unit;
};
