/*
 * Builds a form row from a fixed-width label and the shared field box, and a second kind of row
 * that masks its text behind an eye button. The protected constructor does the layout for both;
 * its password flag picks just the object name and the label size, while the derived class adds
 * the masking and the button. A user edit goes from the editor's userEdited signal to the screen's
 * callback and then to userChanged(). The message for the current text comes from the screen's
 * validator, through validationMessage().
 */
#include "tform_input_text_field.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/widgets/control_fonts.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/field_icon_button.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QColor kFieldText(AppColors::blueGrey);
const QColor kLabel(AppColors::themePrimary);
constexpr int kLabelWidth = 200;
constexpr int kGap = 75;
} // namespace

FieldDecoration tCustomInputDecoration()
{
    FieldDecoration d;
    d.fill = Qt::transparent;
    d.enabled = getBorder(12, QString(), QColor(AppColors::paleSteel));
    d.focused = getBorder(12, QString(), kFieldText);
    d.error = getBorder(12, QString(), InputColors::error);
    d.focusedError = d.error;
    return d;
}

TformInputTextField::TformInputTextField(Params params, QWidget *parent)
    : TformInputTextField(std::move(params), false, parent)
{}

// The base class is built before m_params, so params.controller is read before params is moved
// from. The body has to use m_params, as params is spent by then.
TformInputTextField::TformInputTextField(Params params, bool password, QWidget *parent)
    : TextFieldBase(params.controller, tCustomInputDecoration(), 1, parent)
    , m_params(std::move(params))
{
    setObjectName(password ? QStringLiteral("tformPasswordInputTextField")
                           : QStringLiteral("tformInputTextField"));
    setValidatesOnInteraction(true);
    AppTextStyleData text = fieldTextStyle(FontFamily::poppins, kFieldText);
    text.weight = 300;
    editor()->setTextStyle(text);
    box()->row()->setContentsMargins(12, 8, 12, 8);
    box()->setMinimumHeight(40);

    AppTextStyleData labelStyle = fieldTextStyle(FontFamily::poppins, kLabel);
    labelStyle.size = password ? 14 : 15;
    labelStyle.weight = 600;
    auto *label = new QLabel(m_params.label, this);
    label->setObjectName(QStringLiteral("tformLabel"));
    label->setFont(labelStyle.font());
    label->setWordWrap(true);
    label->setFixedWidth(kLabelWidth);
    ControlFonts::setTextColor(label, labelStyle.color);

    auto *fieldColumn = new QVBoxLayout;
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->setSpacing(0);
    fieldColumn->addWidget(box());
    fieldColumn->addWidget(errorLabel());
    // Made with this as its parent, the layout becomes the row's own layout and adopts the box and
    // the error label along with the field column.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(label, 0, Qt::AlignTop);
    row->addSpacing(kGap);
    row->addLayout(fieldColumn, 1);
    // The label centres on the field box, not on the box and its error line.
    label->setMinimumHeight(box()->minimumHeight());

    // The screen's callback runs before userChanged(), so whatever state it updates is already in
    // place for the steps that follow an edit.
    connect(editor(), &TextFieldEditor::userEdited, this, [this](const QString &t) {
        if (m_params.onChanged)
            m_params.onChanged(t);
        userChanged();
    });
}

std::optional<QString> TformInputTextField::validationMessage() const
{
    if (!m_params.validator)
        return std::nullopt;
    // Without a controller the validator judges an empty text, so a required-field rule still
    // gives its message.
    return m_params.validator(controller() ? controller()->text() : QString());
}

TformPasswordInputTextField::TformPasswordInputTextField(Params params, QWidget *parent)
    : TformInputTextField(std::move(params), true, parent)
    , m_toggle(new FieldIconButton(ControlIcons::visibilityOff(), 15, kFieldText, nullptr, box()))
{
    m_toggle->setObjectName(QStringLiteral("tformPasswordToggle"));
    m_toggle->setPadding({6, 6, 6, 6});
    // The right inset drops from 12 to 6 because the button brings 6 of padding itself: 6 + 6
    // keeps the icon 12 from the edge.
    box()->row()->setContentsMargins(12, 4, 6, 4);
    box()->row()->addWidget(m_toggle);
    editor()->setMasked(true);
    // The mask is the inverse of m_visible, so the flag is flipped first and both the mask and the
    // icon follow from it.
    connect(m_toggle, &QAbstractButton::clicked, this, [this] {
        m_visible = !m_visible;
        editor()->setMasked(!m_visible);
        m_toggle->setIcon(m_visible ? ControlIcons::visibility() : ControlIcons::visibilityOff());
    });
}
