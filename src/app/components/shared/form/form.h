#pragma once

#include <QWidget>

/*
 * The container of a screen's form: the fields placed anywhere inside it are
 * validated together, and every change of any of them emits changed, whether
 * the user made it or the screen (or its view model) set the value, so a
 * screen may re-check its submit button after each keystroke and after it
 * resets its fields.
 */
class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr);

    // Validates every field inside (all of them, so each shows its message);
    // true when all passed.
    bool validate();
    // Takes every field's message away: the app itself emptied the form (a
    // reset after a successful send, the frame's refresh), so nothing reads
    // "required" until the user types again.
    void clearMessages();

    // The nearest Form that holds the widget, or nullptr.
    static Form *of(const QWidget *widget);

    // Fields call this after each change of their value.
    void notifyChanged() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
};
