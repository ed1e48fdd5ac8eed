#pragma once

#include "utils/picked_file.h"

class QWidget;

/*
 * Shows a picked image at full size over the window of context: the image
 * fitted in the middle, never larger than its own size (from its path, else
 * fetched from its identifier) and
 * a white close button at the top right, on the window's modal layer. Returns
 * at once with the shown content (nullptr when the window has no modal layer).
 */
QWidget *showImagePreviewDialog(QWidget *context, const PickedFile &file);
