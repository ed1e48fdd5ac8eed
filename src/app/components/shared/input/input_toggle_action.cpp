/*
 * Runs a one-line e-mail field with a lock. The m_editable flag is the single source of the state:
 * the pencil button flips it, and applyEditable carries it over to the editor, the text colour and
 * the icon. Typed text goes through the editor into the controller, and validation reads it back
 * from there.
 */
#include "input_toggle_action.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/field_icon_button.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>

namespace {
const QColor kEditBlue(AppColors::editBlue);
}

InputToggleAction::InputToggleAction(Params params, QWidget *parent)
    : TextFieldBase(params.controller, outlinedDecoration(params.radiusType), 1, parent)
    , m_params(std::move(params))
    , m_edit(new FieldIconButton(
          ControlIcons::editOutlined(),
          20,
          kEditBlue,
          [this] { togglePasswordVisibility(); },
          box()))
{
    setObjectName(QStringLiteral("inputToggleAction"));
    m_edit->setObjectName(QStringLiteral("inputToggleActionEdit"));
    editor()->setPlaceholder(m_params.placeholder, InputColors::hint);
    // The pencil sits over the field's end, 4 from its top and right edges.
    m_edit->setPadding({4, 4, 4, 4});
    box()->row()->setContentsMargins(12, 0, 4, 0);
    box()->row()->addWidget(m_edit, 0, Qt::AlignTop);
    // The star is always shown, since validation refuses an empty text whatever the parameters.
    layOutColumn(getLabel(m_params.label, true));
    // The flag starts false, so this first call locks the field; it needs m_edit to exist.
    applyEditable();
    connect(editor(), &TextFieldEditor::userEdited, this, [this] { userChanged(); });
}

void InputToggleAction::togglePasswordVisibility()
{
    m_editable = !m_editable;
    applyEditable();
    // Focus comes after applyEditable, because a disabled editor cannot take it.
    if (m_editable)
        editor()->setFocus();
}

void InputToggleAction::applyEditable()
{
    editor()->setReadOnly(!m_editable);
    editor()->editor()->setEnabled(m_editable);
    editor()->setTextStyle(
        fieldTextStyle(FontFamily::poppins, m_editable ? InputColors::text : InputColors::hint));
    m_edit->setIcon(m_editable ? ControlIcons::edit() : ControlIcons::editOutlined());
}

std::optional<QString> InputToggleAction::validationMessageFor(const QString &text)
{
    const AppCopy &copy = AppCopy::instance();
    if (text.isEmpty())
        return copy.tr(QStringLiteral("required"));
    if (!hasEmailShape(text))
        return copy.tr(QStringLiteral("email_validation_text"));
    return std::nullopt;
}

std::optional<QString> InputToggleAction::validationMessage() const
{
    return validationMessageFor(controller() ? controller()->text() : QString());
}
