#pragma once

#include "option_list.h"

#include "app/components/shared/form/form_field_widget.h"
#include "app/widgets/border_radius_type.h"

#include <QPointer>

#include <functional>
#include <optional>

class ElidedLabel;
class FieldBox;
class OptionalTextNotifier;
class QLabel;
class QVBoxLayout;
class SelectMenu;

enum class SelectStyle { primary, secondary };

/*
 * A searchable dropdown over a list of options. The chosen value reaches the
 * screen through onChanged and then through the screen's notifier; the
 * control also follows that notifier, so a screen may reset the choice. An
 * empty value ("") counts as no choice. Required unless disabled.
 *
 * A screen may change the options, the lock, the label and the placeholder
 * while the control is shown (a list that arrives from the server, a
 * section locked by a checkbox). The choice stays what it was: a value the
 * new options do not hold stays chosen and shows as an empty field; only the
 * user or the notifier changes it.
 */
class Select : public FormFieldWidget
{
    Q_OBJECT

public:
    enum class Size { small, medium, large };

    // The open menu is as wide as the field, never narrower than this.
    static constexpr int kLeastMenuWidth = 200;

    struct Params
    {
        OptionList items;
        std::optional<QString> label;
        BorderRadiusType radiusType = BorderRadiusType::small;
        Size size = Size::large;
        std::optional<QString> placeholder; // tr("select_option") when absent
        std::optional<QString> initialValue;
        std::function<void(const std::optional<QString> &)> onChanged;
        bool isDisabled = false;
        OptionalTextNotifier *valueNotifier = nullptr;
        SelectStyle style = SelectStyle::primary;
        std::optional<QString> errorText; // required message of the secondary style
        // Values the field may show but the menu does not offer (a user's
        // current role that no one may pick), with their names.
        OptionList shownOnly;
    };

    explicit Select(Params params, QWidget *parent = nullptr);
    ~Select() override;

    void setItems(const OptionList &items);
    void setIsDisabled(bool disabled);
    void setLabel(const std::optional<QString> &label);
    void setPlaceholder(const std::optional<QString> &placeholder);
    const Params &params() const { return m_params; }

    const std::optional<QString> &chosenValue() const { return m_chosen; }
    // The option shown as chosen: (value, name), or nothing.
    std::optional<std::pair<QString, QString>> chosenOption() const;
    // What the field shows: the chosen option's name, or "" (the placeholder shows).
    QString shownText() const;
    bool canOpen() const;

    // Opens the option menu below the field, or above it when the screen
    // has no room below (nothing while it cannot open).
    void openMenu();
    SelectMenu *menu() const { return m_menu; }
    // What a pick in the menu does.
    void choose(const QString &value);

    std::optional<QString> validationMessage() const override;

protected:
    void errorChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followNotifier();
    void refresh();
    void settingsChanged();
    void showLabel();
    void placeMenu();
    QString family() const;

    Params m_params;
    std::optional<QString> m_chosen;
    FieldBox *m_box;
    ElidedLabel *m_text;
    QLabel *m_error;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_label = nullptr;
    QPointer<SelectMenu> m_menu;
};
