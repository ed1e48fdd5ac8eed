#pragma once

#include "utils/picked_file.h"

class OverlayDialog;
class QWidget;

/*
 * Shows a picked image at full size over the window of context: the image
 * fitted in the middle (from its path, else fetched from its identifier) and
 * a white close button at the top right. Returns at once with the dialog.
 */
OverlayDialog *showImagePreviewDialog(QWidget *context, const PickedFile &file);
