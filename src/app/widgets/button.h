#pragma once

#include "app/widgets/border_radius_type.h"
#include "app/widgets/painted_button.h"

#include <functional>

enum class ButtonType { primary, secondary, danger, lightBluePrimary, dangerSecondary, grey };
enum class ButtonSize { small, medium, large, expanded };
// How much room the content row takes: its content only, or all the width given.
enum class MainAxisSize { min, max };

struct ButtonParams
{
    QString label;
    std::function<void()> onPressed;
    ButtonSize size = ButtonSize::medium;
    BorderRadiusType radiusType = BorderRadiusType::small;
    std::optional<CornerRadii> borderRadius;
    Qt::Alignment alignment = Qt::AlignCenter; // centre, centre-left or centre-right
    bool isDisabled = false;
    ButtonType type = ButtonType::primary;
    bool isLoading = false;
    std::optional<MainAxisSize> mainAxisSize;
    std::optional<double> fontSize;
    int fontWeight = 500;
    std::optional<QMargins> padding;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<QString> fontFamily; // "Poppins" when absent
    std::optional<IconLook> icon;
};

/*
 * The app's general button: a colour scheme per ButtonType, inner space and
 * font size per ButtonSize, corners per BorderRadiusType (an explicit radius
 * wins). While disabled or loading it takes no press, so onPressed is never
 * called then; screens show loading during a submit and disabled until their
 * form is valid.
 */
class Button : public PaintedButton
{
    Q_OBJECT

public:
    explicit Button(ButtonParams params = {}, QWidget *parent = nullptr);

    const ButtonParams &params() const { return m_params; }
    void setParams(ButtonParams params);
    void setLabel(const QString &label);
    void setIsDisabled(bool disabled);
    void setIsLoading(bool loading);

    // The look a set of parameters gives; pure, so the rules are tested alone.
    static ButtonLook lookFor(const ButtonParams &params);
    static CornerRadii radiiFor(BorderRadiusType type);
    static QMargins paddingFor(ButtonSize size);
    static double fontSizeFor(ButtonSize size);

private:
    ButtonParams m_params;
};
