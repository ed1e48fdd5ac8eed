#pragma once

#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/text_style/app_text_style_data.h"
#include "style_kit/system/style/theme/app_theme_data.h"

#include <QAbstractButton>
#include <QMarginsF>

#include <functional>
#include <optional>

class QVariantAnimation;

// The press animation's steps and the scale each one shows.
enum class AppButtonAnimationState { stateShrink, stateNormal, stateGrow };
double appButtonAnimationScale(AppButtonAnimationState state);

// What an AppElevatedButton may be given besides its label and press callback.
struct AppElevatedButtonOptions
{
    std::optional<QMarginsF> padding; // none: step "sm" on all sides
    std::optional<QColor> backgroundColor;
    std::optional<QColor> textColor;
    std::optional<QColor> borderColor;
    std::optional<AppTextStyleData> textStyle; // none: the type scale's label
    QString svgIcon;                           // an SVG asset shown before the label
    AppIcon icon;                              // used when svgIcon is blank
    bool isOutlined = false;
    bool shrinkWrap = false;
    bool isExpanded = false;
};

/*
 * The kit's filled or outlined button (corner radius 10, 1-px border). A press
 * calls onPressed at once and plays a short shrink-grow animation; a second
 * press while that animation runs is swallowed and only ends the busy spell,
 * so a double click calls back once. Colours a caller leaves out come from the
 * active theme. Unless shrink-wrapped the button asks for the screen's width.
 * Its fill, border and label stay the same in every state; hover, keyboard
 * focus and press lay a faint veil of the label colour over the fill.
 */
class AppElevatedButton : public QAbstractButton
{
    Q_OBJECT

public:
    using Options = AppElevatedButtonOptions;

    // Fill and border are absent when neither the caller nor the theme gives one.
    struct Colors
    {
        std::optional<QColor> fill;
        std::optional<QColor> border;
        QColor label;
    };
    static Colors resolveColors(const Options &options, const AppThemeData &theme);

    AppElevatedButton(const QString &text,
                      std::function<void()> onPressed,
                      Options options = {},
                      QWidget *parent = nullptr);

    static AppElevatedButton *primary(const QString &text, std::function<void()> onPressed);
    static AppElevatedButton *error(const QString &text, std::function<void()> onPressed);
    static AppElevatedButton *warning(const QString &text, std::function<void()> onPressed);
    static AppElevatedButton *outlinedPrimary(const QString &text, std::function<void()> onPressed);
    static AppElevatedButton *secondary(std::function<void()> onPressed);
    static AppElevatedButton *primaryLight(std::function<void()> onPressed);
    static AppElevatedButton *primaryTransparent(std::function<void()> onPressed);
    static AppElevatedButton *subduedDefault(std::function<void()> onPressed);
    static AppElevatedButton *outlinedCritical(std::function<void()> onPressed);
    static AppElevatedButton *outlinedWarning(std::function<void()> onPressed);

    const Options &options() const { return m_options; }
    // The colours under the active theme.
    Colors colors() const;
    // The label's style as painted: colour and weight 500 applied.
    AppTextStyleData labelStyle() const;
    bool hasIcon() const;

    AppButtonAnimationState animationState() const { return m_state; }
    bool isBusy() const { return m_busy; }
    // The scale painted now (it moves towards the state's scale over 200 ms).
    double currentScale() const { return m_scale; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void handlePress();
    void setAnimationState(AppButtonAnimationState state);
    QMarginsF padding() const;
    AppIcon iconToShow() const;
    double iconBoxWidth() const;
    QSizeF contentSize(double availableWidth) const;

    std::function<void()> m_onPressed;
    Options m_options;
    AppButtonAnimationState m_state = AppButtonAnimationState::stateNormal;
    bool m_busy = false;
    bool m_keyboardFocus = false;
    double m_scale = 1.0;
    QVariantAnimation *m_scaleAnimation;
};
