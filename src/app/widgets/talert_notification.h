#pragma once

#include "app/widgets/icon_look.h"
#include "app/widgets/painted_button.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

enum class AlertNotificationType { text, richtext };

struct AlertNotificationParams
{
    std::optional<QString> text;
    std::optional<QString> richText; // markup, built by the caller
    double fontSize = 14;
    int fontWeight = 400;
    Qt::Alignment textAlign = Qt::AlignLeft;
    QColor textColor = QColor(AppColors::darkText); // also the close icon's colour
    std::optional<QString> fontFamily;              // "Poppins" when absent
    QColor backgroundColor = QColor(AppColors::divider);
    std::optional<IconLook> icon;
    CornerRadii borderRadius;
    QMargins padding;
    QMargins margin;
    AlertNotificationType type = AlertNotificationType::text;
    std::optional<bool> isClosable;
    std::function<void()> onClose;
};

/*
 * An inline alert banner: icon, text (or rich text) and, when it can be
 * closed, a close icon. With onClose the banner leaves hiding to its owner (the
 * upload screens clear their own error lists); without it the close icon hides
 * the banner for as long as this widget lives.
 */
class TalertNotification : public QWidget
{
    Q_OBJECT

public:
    explicit TalertNotification(AlertNotificationParams params, QWidget *parent = nullptr);

    bool isClosed() const { return m_closed; }
    // The close icon, when the banner has one.
    QAbstractButton *closeButton() const { return m_closeButton; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onCloseTapped();

    AlertNotificationParams m_params;
    QWidget *m_box = nullptr;
    QAbstractButton *m_closeButton = nullptr;
    bool m_closed = false;
};
