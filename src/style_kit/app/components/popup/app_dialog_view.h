#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class AppElevatedButton;
class AppText;

// The kind of a kit dialog; it decides the colour of the confirm button only.
// `information` is never used and gets the primary button, as `basic` does.
enum class AppDialogType { basic, information, warning, error };

/*
 * The kit's dialog card: an optional title, a message and a confirm button
 * coloured by the type, with a cancel button before it when a cancel action is
 * given (the two share the row). It only reports presses; whoever shows it
 * decides what closes it. Follows the active theme.
 */
class AppDialogView : public QWidget
{
    Q_OBJECT

public:
    struct Params
    {
        std::optional<QString> title;
        QString message;
        QString confirmText;
        std::function<void()> confirmCallback;
        std::optional<QString> cancelText;
        std::function<void()> cancelCallback; // the cancel button exists only with one
        AppDialogType type = AppDialogType::basic;
    };

    explicit AppDialogView(Params params, QWidget *parent = nullptr);

    const Params &params() const { return m_params; }
    AppElevatedButton *confirmButton() const { return m_confirm; }
    AppElevatedButton *cancelButton() const { return m_cancel; }
    // The card inside the widget; the rest is room for the shadow.
    QRect cardRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    Params m_params;
    AppText *m_message = nullptr;
    AppElevatedButton *m_confirm = nullptr;
    AppElevatedButton *m_cancel = nullptr;
};
