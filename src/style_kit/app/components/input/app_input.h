#pragma once

#include "style_kit/app/components/image/app_icon.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppInputIcon;
class QLineEdit;

// What an AppInput is built from; every callback is optional.
struct AppInputOptions
{
    QString hint;
    AppIcon prefixIcon;
    AppIcon suffixIcon;
    std::function<void()> onSuffixTap;
    std::function<void(const QString &)> onChanged;
    bool enabled = true;
    QColor borderColor;
    QColor focusedBorderColor;
    std::optional<QColor> suffixIconColor;
    std::function<void(const QString &)> onSubmitted;
    std::function<void()> onTap;
};

/*
 * The kit's one-line text input: a box of radius 8 with a 1-px border (2 px in
 * the focused colour while it has focus), the hint in grey, optional icons at
 * either side. A disabled input is grey unless it has a tap callback: then it
 * keeps the page colour and acts as a button (the date picker field). The
 * line edit inside holds the text; the caller reads and sets it there.
 */
class AppInput : public QWidget
{
    Q_OBJECT

public:
    using Options = AppInputOptions;

    explicit AppInput(Options options, QWidget *parent = nullptr);

    static AppInput *basic();
    static AppInput *datePicker(std::function<void()> onTap);

    QLineEdit *lineEdit() const { return m_field; }
    QString text() const;
    void setText(const QString &text);
    // A null icon hides the suffix.
    void setSuffixIcon(AppIcon icon);

    const Options &options() const { return m_options; }
    bool hasFieldFocus() const;
    QColor fillColor() const;
    QColor textColor() const;
    QColor currentBorderColor() const;
    double currentBorderWidth() const;
    AppInputIcon *prefixIconWidget() const { return m_prefix; }
    AppInputIcon *suffixIconWidget() const { return m_suffix; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void setBorderColors(const QColor &border, const QColor &focused);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyTheme();
    void placeChildren();
    int boxHeight() const;
    QColor suffixColor() const;

    Options m_options;
    QLineEdit *m_field;
    AppInputIcon *m_prefix;
    AppInputIcon *m_suffix;
};
