#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class BoolNotifier;
class QLabel;

enum class CustomCheckboxTextType { text, richtext };

/*
 * A checkbox with a caption; a tap on the box or on the caption flips it,
 * then reports the new state through onChanged and the screen's notifier.
 * It follows the notifier, takes no part in form validation, and ignores
 * taps while disabled (its caption turns grey).
 */
class CustomCheckbox : public QWidget
{
    Q_OBJECT

public:
    enum class Size { small, medium, large };

    struct Params
    {
        std::optional<QString> text;
        Size size = Size::medium;
        bool initialValue = false;
        std::function<void(bool)> onChanged;
        bool isDisabled = false;
        BoolNotifier *valueNotifier = nullptr;
        std::optional<QString> richText; // rich text (HTML subset) of the caller
        CustomCheckboxTextType textType = CustomCheckboxTextType::text;
    };

    explicit CustomCheckbox(Params params, QWidget *parent = nullptr);

    bool isChecked() const { return m_checked; }
    bool isDisabled() const { return m_params.isDisabled; }
    // Locks or frees the box in place (a caller that must hold the answer
    // while it acts on it), keeping its value.
    void setIsDisabled(bool disabled);
    QWidget *box() const { return m_box; }
    QLabel *caption() const { return m_caption; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggleCheckbox(bool value);
    void applyLock();

    Params m_params;
    bool m_checked;
    QWidget *m_box;
    QLabel *m_caption;
};
