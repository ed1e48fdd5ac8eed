#pragma once

#include <QComboBox>

#include <functional>
#include <optional>

/*
 * A bordered drop-down of texts as wide as the screen: the page background,
 * a 1-px border of the given colour with radius 8, the hint in grey until a
 * value is chosen, and a down arrow. A choice is reported with the chosen text.
 */
class AppDropdown : public QComboBox
{
    Q_OBJECT

public:
    AppDropdown(const QString &hint,
                const QStringList &items,
                const std::optional<QString> &value,
                std::function<void(const QString &)> onChanged,
                const QColor &borderColor,
                QWidget *parent = nullptr);

    static AppDropdown *primary(std::function<void(const QString &)> onChanged,
                                const std::optional<QString> &value = std::nullopt);

    QString hint() const { return m_hint; }
    QColor borderColor() const { return m_borderColor; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    QString m_hint;
    QColor m_borderColor;
    std::function<void(const QString &)> m_onChanged;
};
