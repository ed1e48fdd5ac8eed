/*
 * Ties a controller to the editor, box and error line of a text field, and sorts controller
 * changes into typed and programmatic ones. A change passes the comparison with m_seenText, then
 * the subclass's reformat, and is then either rechecked or reported as a new value. The subclass
 * constructor must call layOutColumn, which creates the layout that replaceLabel depends on.
 */
#include "text_field_base.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/widgets/control_fonts.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TextFieldBase::TextFieldBase(TextEditingController *controller,
                             FieldDecoration decoration,
                             int maxLines,
                             QWidget *parent)
    : FormFieldWidget(parent)
    , m_controller(controller)
    , m_box(new FieldBox(std::move(decoration), this))
    , m_editor(new TextFieldEditor(controller, maxLines, m_box))
    , m_errorLabel(createErrorLabel(FontFamily::poppins, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusProxy(m_editor);
    m_box->row()->addWidget(m_editor, 1);
    m_errorLabel->setObjectName(QStringLiteral("fieldError"));
    if (controller) {
        // The text already present counts as seen, so a first move of the cursor is not reported
        // as a new value.
        m_seenText = controller->text();
        connect(
            controller, &TextEditingController::changed, this, &TextFieldBase::controllerChanged);
    }
}

void TextFieldBase::controllerChanged()
{
    // The cursor alone moving is no change of the value.
    const QString text = m_controller->text();
    if (text == m_seenText)
        return;
    // A field that rewrites the text reports the rewritten one, once.
    if (reformat())
        return;
    // Stored before reporting, so a further signal with the same text is ignored. A typed text is
    // only rechecked here, because the subclass reports it on userEdited.
    m_seenText = text;
    if (m_editor->isTakingUserEdit())
        recheck();
    else
        valueChanged();
}

QLineEdit *TextFieldBase::lineEdit() const
{
    return m_editor->lineEdit();
}

void TextFieldBase::layOutColumn(QWidget *label)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_box);
    m_column->addWidget(m_errorLabel);
    replaceLabel(label);
}

void TextFieldBase::replaceLabel(QWidget *label)
{
    if (!m_column)
        return;
    // Deleting the old label also takes it out of the layout; the new one goes to index 0, above
    // the box.
    delete m_label;
    m_label = label;
    if (m_label) {
        m_label->setParent(this);
        m_column->insertWidget(0, m_label);
    }
}

void TextFieldBase::setErrorFamily(const QString &family)
{
    const AppTextStyleData style = fieldErrorStyle(family);
    m_errorLabel->setFont(style.font());
    ControlFonts::setTextColor(m_errorLabel, style.color);
}

void TextFieldBase::errorChanged()
{
    m_errorLabel->setText(errorText().value_or(QString()));
    m_errorLabel->setVisible(hasError());
    m_box->setError(hasError());
}
