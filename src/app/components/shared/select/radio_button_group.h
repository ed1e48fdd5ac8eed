#pragma once

#include "option_list.h"

#include "app/components/shared/form/form_field_widget.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

class OptionalTextNotifier;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// One round radio mark with its caption.
class RadioOption : public QAbstractButton
{
    Q_OBJECT

public:
    RadioOption(const QString &value, const QString &name, QWidget *parent = nullptr);

    QString value() const { return m_value; }
    bool isOn() const { return m_on; }
    void setOn(bool on);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_value;
    bool m_on = false;
};

/*
 * A row of radio buttons over a list of options. A tap reports the value
 * through onChanged and then through the screen's notifier; a value that
 * arrives through the notifier only moves the mark. The required rule judges
 * the last value that came from a tap (or the initial value) and runs only
 * when the form validates; its message shows 8 below the row. A screen may
 * replace the options and the label while the group is shown; the choice
 * and the value the rule judges stay as they were. Each option is a Tab
 * stop; the arrows move between the options of the group (not out of it),
 * and Space or Enter chooses.
 */
class RadioButtonGroup : public FormFieldWidget
{
    Q_OBJECT

public:
    enum class Size { small, medium, large };
    enum class LayoutDirection { horizontal };

    struct Params
    {
        OptionList items;
        QString label;
        Size size = Size::large;
        std::optional<QString> initialValue;
        std::function<void(const QString &)> onChanged;
        LayoutDirection layoutDirection = LayoutDirection::horizontal;
        OptionalTextNotifier *valueNotifier = nullptr;
    };

    explicit RadioButtonGroup(Params params, QWidget *parent = nullptr);

    void setItems(const OptionList &items);
    void setLabel(const QString &label);
    const Params &params() const { return m_params; }

    const std::optional<QString> &chosenValue() const { return m_chosen; }
    const std::optional<QString> &fieldValue() const { return m_fieldValue; }
    QList<RadioOption *> options() const { return m_options; }

    std::optional<QString> validationMessage() const override;

protected:
    void errorChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tap(const QString &value);
    void showChosen();
    void showLabel();
    void buildOptions();

    Params m_params;
    std::optional<QString> m_chosen;
    std::optional<QString> m_fieldValue;
    QList<RadioOption *> m_options;
    QLabel *m_error;
    QVBoxLayout *m_column = nullptr;
    QHBoxLayout *m_row = nullptr;
    QWidget *m_label = nullptr;
};
