/*
 * Looks at the disk on each call; a folder at the path counts as gone too.
 */
#include "picked_file.h"

#include <QFileInfo>

bool PickedFile::isGone() const
{
    if (!path)
        return false;
    const QFileInfo info(*path);
    return !info.isFile() || !info.isReadable();
}
