/*
 * Walks the widget tree both ways, fields below a form and the form above a field, so neither side
 * registers with the other.
 */
#include "form.h"

#include "form_field_widget.h"

Form::Form(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("form"));
}

bool Form::validate()
{
    bool valid = true;
    // The call stands left of &&, so one failure cannot skip the later fields.
    for (FormFieldWidget *field : findChildren<FormFieldWidget *>())
        valid = field->validate() && valid;
    return valid;
}

void Form::clearMessages()
{
    for (FormFieldWidget *field : findChildren<FormFieldWidget *>())
        field->startAfresh();
}

Form *Form::of(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *form = qobject_cast<Form *>(w))
            return form;
    }
    return nullptr;
}
