/*
 * Keeps a field's message in step with its rule: changes by user or program end in notifyForm, and
 * each new message passes through setError.
 */
#include "form_field_widget.h"

#include "form.h"

FormFieldWidget::FormFieldWidget(QWidget *parent)
    : QWidget(parent)
{}

bool FormFieldWidget::validate()
{
    setError(validationMessage());
    return !m_error;
}

void FormFieldWidget::clearError()
{
    setError(std::nullopt);
}

void FormFieldWidget::startAfresh()
{
    m_interacted = false;
    setError(std::nullopt);
}

void FormFieldWidget::userChanged()
{
    if (m_validatesOnInteraction) {
        m_interacted = true;
        validate();
    }
    // Told last, so the form's listeners already find the new error state.
    notifyForm();
}

void FormFieldWidget::valueChanged()
{
    recheck();
    notifyForm();
}

void FormFieldWidget::recheck()
{
    if (m_interacted)
        validate();
}

void FormFieldWidget::notifyForm()
{
    if (Form *form = Form::of(this))
        form->notifyChanged();
}

void FormFieldWidget::setError(std::optional<QString> error)
{
    // An unchanged message causes no redraw.
    if (error == m_error)
        return;
    m_error = std::move(error);
    errorChanged();
}
