/*
 * Opens a picked file in a dialog that fills the window's modal layer. showImagePreviewDialog()
 * finds the layer, works out the area left inside the insets and builds a stack of that size; the
 * stack's PickedImageView then loads the file itself. Later size changes reach both children
 * through resizeEvent.
 */
#include "image_preview_dialog.h"

#include "picked_image_view.h"

#include "app/components/shared/modal_layer.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/field_icon_button.h"

namespace {

// The dialog's stack: the image fitted to the whole area, the close button on top.
class ImagePreviewStack : public QWidget
{
public:
    ImagePreviewStack(const PickedFile &file, QSize area)
    {
        setObjectName(QStringLiteral("imagePreviewDialog"));
        PickedImageView::Options options;
        options.size = area;
        options.radius = 0;
        options.look = PickedImageView::Look::onDark;
        options.enlarges = false;
        m_image = new PickedImageView(file, options, this);
        m_close = new FieldIconButton(
            ControlIcons::close(),
            24,
            Qt::white,
            [this] { ModalLayer::closeDialogOf(this); },
            this);
        m_close->setObjectName(QStringLiteral("imagePreviewClose"));
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // PickedImageView fixes its own size when built, so a plain resize would be held to that;
        // the fixed size itself must change.
        m_image->setFixedSize(size());
        m_image->move(0, 0);
        m_close->adjustSize();
        m_close->move(width() - m_close->width(), 0);
        m_close->raise();
    }

private:
    PickedImageView *m_image;
    FieldIconButton *m_close;
};

} // namespace

QWidget *showImagePreviewDialog(QWidget *context, const PickedFile &file)
{
    ModalLayer *layer = context ? ModalLayer::of(context) : nullptr;
    if (!layer)
        return nullptr;
    ModalOptions options;
    options.fill = true;
    // Only a starting size for the image view: the first resize replaces it with the real one.
    const QSize area = context->window()->size().shrunkBy(options.insets);
    auto *content = new ImagePreviewStack(file, area);
    // Returns at once; the dialog closes itself.
    layer->showDialog(content, options);
    return content;
}
