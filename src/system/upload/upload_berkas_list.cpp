/*
 * Checks a drop of files and keeps the rows and alerts that come of it. Each path is measured by
 * DroppedFile::fromPath, judged by validateFiles, and becomes a row only when the caller passes
 * the accepted paths on to addRows. Positions given to the remove methods count from 0, row
 * numbers from 1.
 */
#include "upload_berkas_list.h"

#include <QFileInfo>
#include <QUuid>

DroppedFile DroppedFile::fromPath(const QString &path)
{
    const QFileInfo info(path);
    DroppedFile file{path, std::nullopt};
    if (info.isFile() && info.isReadable())
        file.size = info.size();
    return file;
}

QString UploadBerkasList::fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString UploadBerkasList::extensionOf(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? path : path.mid(dot + 1)).toLower();
}

int UploadBerkasList::progressPercent(qint64 sent, qint64 total)
{
    if (total <= 0 || sent <= 0)
        return 0;
    if (sent >= total)
        return 100;
    // Multiplying before dividing keeps the precision: 1 of 3 gives 100 / 3 = 33, where 1 / 3
    // would already be 0.
    return int(sent * 100 / total);
}

QStringList UploadBerkasList::validateFiles(const QList<DroppedFile> &drop)
{
    m_errors.clear();
    QStringList accepted;
    qsizetype readable = 0;
    for (const DroppedFile &file : drop)
        readable += file.size ? 1 : 0;
    // Unreadable items take no place: with a limit of 5 and 3 rows, two readable files and a
    // folder still fit, three readable files do not.
    if (m_maxFiles && m_rows.size() + readable > *m_maxFiles)
        m_errors.append({QString(), UploadBerkasErrorType::fileCount});
    for (const DroppedFile &file : drop) {
        if (!file.size)
            continue;
        const QString name = fileNameOf(file.path);
        if (extensionOf(file.path) != QLatin1String("pdf"))
            m_errors.append({name, UploadBerkasErrorType::fileType});
        if (*file.size == 0)
            m_errors.append({name, UploadBerkasErrorType::fileEmpty});
        // A file of exactly the limit passes.
        if (*file.size > m_sizeLimit)
            m_errors.append({name, UploadBerkasErrorType::fileSize});
        accepted.append(file.path);
    }
    // One error refuses the whole drop, including the files that passed.
    if (!m_errors.isEmpty())
        accepted.clear();
    return accepted;
}

void UploadBerkasList::addRows(const QStringList &paths)
{
    for (const QString &path : paths) {
        UploadBerkasListData row;
        row.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        row.number = int(m_rows.size()) + 1;
        row.fileName = fileNameOf(path);
        row.filePath = path;
        m_rows.append(row);
    }
}

bool UploadBerkasList::removeRow(int position)
{
    if (position < 0 || position >= m_rows.size())
        return false;
    m_rows.removeAt(position);
    // Closes the gap in the numbers, so addRows can go on from the row count.
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_rows[i].number = int(i) + 1;
    return true;
}

bool UploadBerkasList::removeError(int position)
{
    if (position < 0 || position >= m_errors.size())
        return false;
    m_errors.removeAt(position);
    return true;
}

void UploadBerkasList::clear()
{
    m_rows.clear();
    m_errors.clear();
}
