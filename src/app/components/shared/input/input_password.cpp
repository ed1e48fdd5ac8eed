#include "input_password.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/field_box.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/field_icon_button.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_theme.h"
#include "style_kit/system/style/theme/app_theme_data.h"
#include "utils/font_family.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {

QString familyOf(InputPasswordStyle style)
{
    return style == InputPasswordStyle::primary ? FontFamily::poppins : FontFamily::mulish;
}

FieldDecoration decorationFor(const InputPassword::Params &p)
{
    if (p.style == InputPasswordStyle::secondary)
        return underlinedDecoration();
    FieldDecoration d = outlinedDecoration(p.radiusType);
    // The primary look keeps its thin grey outline while focused.
    d.focused = d.enabled;
    return d;
}

// The primary look keeps its grey outline while focused; a field reached by
// Tab still shows where the keys went: its outline in the theme's colour
// until it loses the focus.
class KeyboardOutline : public QObject
{
public:
    KeyboardOutline(FieldBox *box, FieldDecoration decoration, QObject *parent)
        : QObject(parent)
        , m_box(box)
        , m_plain(std::move(decoration))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
                FieldDecoration keyed = m_plain;
                const AppTheme *theme = AppTheme::active();
                keyed.focused.color =
                    theme ? theme->dynamicPrimaryColor() : AppThemeData::light().primary;
                keyed.focused.width = 1.5;
                m_box->setDecoration(keyed);
            }
        } else if (event->type() == QEvent::FocusOut) {
            m_box->setDecoration(m_plain);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    FieldBox *m_box;
    FieldDecoration m_plain;
};

} // namespace

InputPassword::InputPassword(Params params, QWidget *parent)
    : TextFieldBase(params.controller, decorationFor(params), 1, parent)
    , m_params(std::move(params))
    , m_toggle(new FieldIconButton(
          ControlIcons::visibilityOff(),
          20,
          InputColors::hint,
          [this] { togglePasswordVisibility(); },
          box()))
{
    setObjectName(QStringLiteral("inputPassword"));
    m_toggle->setObjectName(QStringLiteral("inputPasswordToggle"));
    nameToggle();
    m_toggle->setPadding({8, 8, 8, 8});
    const QString family = familyOf(m_params.style);
    editor()->setTextStyle(fieldTextStyle(family));
    editor()->setPlaceholder(m_params.placeholder, InputColors::hint);
    editor()->setMasked(true);
    setErrorFamily(family);

    if (QWidget *prefix = getIcon(m_params.prefixIcon, iconBoxWidth(int(m_params.size)))) {
        box()->row()->insertWidget(0, prefix);
        box()->row()->setContentsMargins(0, 0, 4, 0);
    } else {
        box()->row()->setContentsMargins(12, 0, 4, 0);
    }
    box()->row()->addWidget(m_toggle);
    layOutColumn(getLabel(m_params.label, m_params.isRequired));
    if (m_params.style == InputPasswordStyle::primary && lineEdit())
        lineEdit()->installEventFilter(new KeyboardOutline(box(), box()->decoration(), this));
    // No change callback of its own, but the form hears every keystroke.
    connect(editor(), &TextFieldEditor::userEdited, this, [this] { userChanged(); });
}

void InputPassword::togglePasswordVisibility()
{
    m_masked = !m_masked;
    editor()->setMasked(m_masked);
    m_toggle->setIcon(m_masked ? ControlIcons::visibilityOff() : ControlIcons::visibility());
    nameToggle();
}

void InputPassword::nameToggle()
{
    // Icon only: its name and hint say what a press does.
    const QString action = m_masked ? QStringLiteral("Tampilkan kata sandi")
                                    : QStringLiteral("Sembunyikan kata sandi");
    m_toggle->setAccessibleName(action);
    m_toggle->setToolTip(action);
}

std::optional<QString> InputPassword::validationMessage() const
{
    // The same message as the other fields of its form, in the app's
    // language (its English text is this field's former fixed one).
    if (m_params.isRequired && (!controller() || controller()->text().isEmpty()))
        return AppCopy::instance().tr(QStringLiteral("required"));
    return std::nullopt;
}
