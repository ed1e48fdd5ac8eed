#pragma once

#include "app/components/shared/form/form_field_widget.h"
#include "app/components/shared/input/input_decoration.h"
#include "app/widgets/border_radius_type.h"
#include "style_kit/app/components/image/app_icon.h"

#include <QDateTime>
#include <QPointer>

#include <functional>
#include <optional>

class ElidedLabel;
class FieldBox;
class PickerPopup;
class QLabel;
class QVBoxLayout;
class TextEditingController;

enum class DatePicker2Type { date, month };
enum class SizeDatePicker2 { small, medium, large };

/*
 * A read-only date (or month) field: a tap opens a calendar (or a month and
 * year picker) under it. The chosen day goes into the screen's controller as
 * text, formatted in Indonesian, and then to onChanged as a moment. Always
 * required; checked when the form validates. A text the screen puts into the
 * controller is reported to the enclosing form like a pick.
 */
class Datepicker2 : public FormFieldWidget
{
    Q_OBJECT

public:
    struct Params
    {
        QString placeholder;
        AppIcon prefixIcon;
        BorderRadiusType radiusType = BorderRadiusType::small;
        SizeDatePicker2 size = SizeDatePicker2::large;
        std::optional<QString> label;
        std::optional<QColor> labelColor;
        std::optional<QDateTime> firstDate; // 1 January 1950 when absent
        std::optional<QDateTime> lastDate;  // 1 January 2101 when absent
        TextEditingController *controller = nullptr;
        DatePicker2Type type = DatePicker2Type::date;
        std::function<void(const QDateTime &)> onChanged;
        std::optional<QString> dateFormat; // "yyyy-MM-dd" text when absent
        QWidget *suffixIcon = nullptr;     // replaces the calendar icon
    };

    explicit Datepicker2(Params params, QWidget *parent = nullptr);
    ~Datepicker2() override;

    /*
     * A screen that rebuilds with new values: the bounds (nothing: the
     * defaults), the label and the placeholder (which in month mode also
     * moves the range start) apply from the next opening on. The last chosen
     * moment and the controller's text stay as they are, also outside new
     * bounds; a picker already open keeps the bounds it opened with.
     */
    void setFirstDate(const std::optional<QDateTime> &firstDate);
    void setLastDate(const std::optional<QDateTime> &lastDate);
    void setLabel(const std::optional<QString> &label);
    void setPlaceholder(const QString &placeholder);
    const Params &params() const { return m_params; }

    const std::optional<QDateTime> &lastChosen() const { return m_chosen; }
    FieldBox *box() const { return m_box; }
    // The picker open now, or nullptr.
    PickerPopup *openPicker() const { return m_picker; }

    // What a tap does: the date or the month selection.
    void open();

    // Where each picker starts and what it allows.
    QDate startDay() const;
    QDate startMonth() const;
    QDateTime firstSelectableMonth() const;

    // The text written for a chosen day.
    static QString dayText(const QDate &day, const std::optional<QString> &dateFormat);
    static QString monthText(const QDate &month);
    // The day a field's text shows (written by dayText, or preset by a
    // screen), or nothing for a text that names no day.
    static std::optional<QDate> dayOfText(const QString &text,
                                          const std::optional<QString> &dateFormat);

    std::optional<QString> validationMessage() const override;

protected:
    void errorChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectDate();
    void selectMonth();
    void take(const QDateTime &moment, const QString &text);
    void controllerChanged();
    void showText();
    void showLabel();
    QDateTime firstDate() const;
    QDateTime lastDate() const;

    Params m_params;
    std::optional<QDateTime> m_chosen;
    FieldBox *m_box;
    ElidedLabel *m_text;
    QLabel *m_error;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_label = nullptr;
    QPointer<PickerPopup> m_picker;
    QString m_seenText;
    bool m_taking = false;
};
