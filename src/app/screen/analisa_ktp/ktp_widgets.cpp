/*
 * Builds the small widgets and the card frame that the KTP screens put together. The functions
 * keep no state and return new widgets without a parent, so the caller must place them in a layout
 * or parent that takes ownership. closableCard() stacks a close cross over the content and links
 * it to the modal layer.
 */
#include "ktp_widgets.h"

#include "app/components/shared/modal_layer.h"
#include "app/widgets/close_icon_button.h"
#include "app/widgets/tinput_container.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>

namespace {

class IconView : public QWidget
{
public:
    IconView(AppIcon icon, int size, QColor color)
        : m_icon(std::move(icon))
        , m_color(color)
    {
        setFixedSize(size, size);
        // Clicks pass through to the widget beneath, so an icon laid on a clickable parent does
        // not block it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_icon.paint(painter, rect(), m_color);
    }

private:
    AppIcon m_icon;
    QColor m_color;
};

} // namespace

namespace KtpWidgets {

QWidget *icon(const AppIcon &icon, int size, const QColor &color)
{
    return new IconView(icon, size, color);
}

QWidget *line(const QColor &color)
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    // A plain child widget does not paint its background by itself; without this the palette
    // colour would not show.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, color);
    line->setPalette(palette);
    return line;
}

AppIcon named(const char *name)
{
    // "image" becomes "assets/icons/image.svg".
    return AppIcon::fromAsset(QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(name)));
}

} // namespace KtpWidgets

namespace KtpWidgets {

QWidget *closableCard(QWidget *content, int width, QMargins padding, const QString &objectName)
{
    auto *dialog = new QWidget;
    dialog->setObjectName(objectName);
    auto *grid = new QGridLayout(dialog);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *card = new TinputContainer(std::nullopt, width, std::nullopt, {content}, padding);
    grid->addWidget(card, 0, 0);
    auto *close = new CloseIconButton(30, AppColors::hint);
    close->setObjectName(objectName + QStringLiteral("Close"));
    QObject::connect(
        close, &QAbstractButton::clicked, dialog, [dialog] { ModalLayer::closeDialogOf(dialog); });
    auto *corner = new QWidget;
    auto *cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 20, 20, 0);
    cornerLayout->addWidget(close);
    // Shares the card's grid cell, and being added later it lies on top. The alignment keeps it at
    // its own size in the corner; filling the cell, it would cover the content and take its
    // clicks.
    grid->addWidget(corner, 0, 0, Qt::AlignTop | Qt::AlignRight);
    return dialog;
}

} // namespace KtpWidgets
