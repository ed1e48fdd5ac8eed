#pragma once

#include <QString>
#include <QWidget>

#include <optional>

/*
 * A control that takes part in its enclosing Form's validation. validate()
 * asks the control's rule for a message and shows it (or clears it); the rule
 * itself never fails. Controls that check themselves after each user change
 * call markInteracted(): from then on every change of their value validates.
 */
class FormFieldWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FormFieldWidget(QWidget *parent = nullptr);

    // The rule's message for the current value, or nothing when it passes.
    virtual std::optional<QString> validationMessage() const = 0;

    // Runs the rule and shows its outcome; true when it passed.
    bool validate();
    // Forgets the shown message (the next validate() shows it again).
    void clearError();
    // As before the first touch: no message, and no re-check on changes the
    // program makes until the user changes the value again.
    void startAfresh();

    const std::optional<QString> &errorText() const { return m_error; }
    bool hasError() const { return m_error.has_value(); }

protected:
    // Called after the shown message changed; redraw the error line and border.
    virtual void errorChanged() {}
    // A change made by the user: tells the enclosing Form and, for controls
    // that validate on interaction, checks at once.
    void userChanged();
    void setValidatesOnInteraction(bool on) { m_validatesOnInteraction = on; }
    // A change of the value made by the program (the screen, its view model,
    // a reformatting listener): re-checked once the user interacted, and told
    // to the enclosing Form, whose screen may re-check everything after each
    // change, whoever made it.
    void valueChanged();
    // Only the re-check: for a change on the user's path, which userChanged()
    // reports once it is complete.
    void recheck();

private:
    void notifyForm();

    void setError(std::optional<QString> error);

    std::optional<QString> m_error;
    bool m_validatesOnInteraction = false;
    bool m_interacted = false;
};
