#pragma once

#include "utils/picked_file.h"

#include <QWidget>

#include <optional>

class OverlayDialog;

/*
 * A labelled 120-by-120 thumbnail of a picked image (cropped to fill) that
 * opens a zoomable full-size view on a tap; without a file, a box saying
 * that nothing was uploaded.
 */
class ImagePreview : public QWidget
{
    Q_OBJECT

public:
    ImagePreview(const QString &label,
                 const std::optional<PickedFile> &file,
                 bool isRequired,
                 QWidget *parent = nullptr);

    // The thumbnail (nullptr without a file).
    QWidget *thumbnail() const { return m_thumbnail; }
    // What a tap on the thumbnail opens.
    OverlayDialog *showPreviewDialog();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<PickedFile> m_file;
    QWidget *m_thumbnail = nullptr;
};
