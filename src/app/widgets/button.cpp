/*
 * Turns a button's parameters into the look that its painted base class draws, and runs the press
 * callback. lookFor is where type, size, corner style and explicit overrides meet; it depends on
 * its argument alone. The button keeps its parameters as the single source: setters change them
 * and then refresh what depends on them, and the click handler reads them at the moment of the
 * press.
 */
#include "button.h"

#include "reading_focus_order.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

namespace {

struct Scheme
{
    QColor background;
    QColor text;
    std::optional<QColor> border;
    // Schemes that list just three values keep this default; grey is the one that turns it off.
    bool raised = true;
};

Scheme schemeFor(ButtonType type)
{
    const QColor white(AppColors::white);
    const QColor brand(AppColors::primary);
    const QColor danger(AppColors::error);
    switch (type) {
    case ButtonType::primary:
        return {brand, white, std::nullopt};
    case ButtonType::secondary:
        return {white, brand, brand};
    case ButtonType::danger:
        return {danger, white, std::nullopt};
    case ButtonType::lightBluePrimary:
        return {QColor(AppColors::lightBlue), brand, QColor(AppColors::lightBlueBorder)};
    case ButtonType::dangerSecondary:
        return {white, danger, danger};
    case ButtonType::grey:
        return {QColor(AppColors::paleGrey),
                QColor(AppColors::darkText),
                QColor(AppColors::border),
                false};
    }
    // Reached only by a value outside the enum, which then looks like a primary button. The size
    // and radius switches below end in similar fallbacks.
    return {brand, white, std::nullopt};
}

} // namespace

CornerRadii Button::radiiFor(BorderRadiusType type)
{
    switch (type) {
    case BorderRadiusType::none:
        return CornerRadii::all(0);
    case BorderRadiusType::small:
        return CornerRadii::all(8);
    case BorderRadiusType::medium:
        return CornerRadii::all(16);
    case BorderRadiusType::large:
        return CornerRadii::all(30);
    }
    return CornerRadii::all(8);
}

QMargins Button::paddingFor(ButtonSize size)
{
    switch (size) {
    case ButtonSize::small:
        return {16, 8, 16, 8};
    case ButtonSize::medium:
        return {24, 12, 24, 12};
    case ButtonSize::large:
        return {32, 16, 32, 16};
    case ButtonSize::expanded:
        return {16, 16, 16, 16};
    }
    return {24, 12, 24, 12};
}

double Button::fontSizeFor(ButtonSize size)
{
    // Large and expanded share 18 pixels; they differ in padding and in how lookFor treats their
    // width.
    switch (size) {
    case ButtonSize::small:
        return 14;
    case ButtonSize::medium:
        return 16;
    case ButtonSize::large:
    case ButtonSize::expanded:
        return 18;
    }
    return 16;
}

ButtonLook Button::lookFor(const ButtonParams &params)
{
    const Scheme scheme = schemeFor(params.type);
    const QColor cannotPress(AppColors::disabledFill);
    const QColor white(AppColors::white);

    ButtonLook look;
    look.enabled = !params.isDisabled && !params.isLoading;
    if (params.isDisabled) {
        // Disabled wins over loading: grey body, white content, no border.
        look.background = cannotPress;
        look.foreground = white;
    } else {
        // Loading greys the body but keeps the scheme's text colour and border, unlike disabled.
        look.background = params.isLoading ? cannotPress : scheme.background;
        look.foreground = scheme.text;
        look.border = scheme.border;
    }
    // A button that cannot be pressed is never raised, whatever its scheme says.
    look.raised = scheme.raised && look.enabled;
    // An explicit value wins over the preset: radiusType, and further down size, matter only where
    // the caller gave no override.
    look.radii = params.borderRadius.value_or(radiiFor(params.radiusType));
    look.padding = params.padding.value_or(paddingFor(params.size));

    QFont font(params.fontFamily.value_or(FontFamily::poppins));
    // Pixel sizes are whole numbers, so a requested 14.5 is rounded to 15.
    font.setPixelSize(qRound(params.fontSize.value_or(fontSizeFor(params.size))));
    font.setWeight(QFont::Weight(params.fontWeight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    look.font = font;

    look.icon = params.icon; // keeps its own colour when it has one
    look.loading = params.isLoading;
    look.spinnerStroke = 2;

    // Expanded fills the width even when mainAxisSize is min.
    look.fillWidth =
        params.size == ButtonSize::expanded || params.mainAxisSize == MainAxisSize::max;
    // An expanded button drops a given width: size expanded with width 200 fills the row and has
    // no fixed width. With MainAxisSize::max alone, the 200 is still passed on.
    look.width = params.size == ButtonSize::expanded ? std::nullopt : params.width;
    look.height = params.height;
    look.alignment = params.alignment;
    return look;
}

Button::Button(ButtonParams params, QWidget *parent)
    : PaintedButton(parent)
{
    setObjectName(QStringLiteral("button")); // screens give each its own name
    // Connected once: because the handler reads m_params when clicked, setParams can replace the
    // callback without reconnecting.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The look already refuses presses while disabled or loading; this is
        // the second lock, for a state change between press and release.
        if (m_params.onPressed && !m_params.isDisabled && !m_params.isLoading)
            m_params.onPressed();
    });
    setParams(std::move(params));
}

void Button::setParams(ButtonParams params)
{
    // Stored first, since everything below reads m_params; the argument has been moved from and
    // must not be used again.
    m_params = std::move(params);
    setText(m_params.label);
    setLook(lookFor(m_params));
    // A button in the danger colours undoes or removes something: the keys
    // never land on it by themselves.
    setProperty(ReadingFocusOrder::kDestructive,
                m_params.type == ButtonType::danger ||
                    m_params.type == ButtonType::dangerSecondary);
}

void Button::setLabel(const QString &label)
{
    // The look is not rebuilt, because lookFor does not use the label.
    m_params.label = label;
    setText(label);
}

void Button::setIsDisabled(bool disabled)
{
    // Disabled and loading are separate flags: clearing this one while loading still leaves the
    // button unpressable.
    m_params.isDisabled = disabled;
    setLook(lookFor(m_params));
}

void Button::setIsLoading(bool loading)
{
    m_params.isLoading = loading;
    setLook(lookFor(m_params));
}
