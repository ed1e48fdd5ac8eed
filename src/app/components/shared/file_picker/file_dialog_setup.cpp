#include "file_dialog_setup.h"

#include "style_kit/system/localization/app_copy.h"

#include <QFileDialog>

namespace {

bool g_nativeAllowed = true;

QString tr(const char *key)
{
    return AppCopy::instance().tr(QStringLiteral("file_dialog.") + QLatin1String(key));
}

// The translation key part of a kind of file ("pdf", "excel"), by extension.
QString kindOf(const QString &extension)
{
    const QString e = extension.toLower();
    if (e == QLatin1String("zip"))
        return QStringLiteral("zip");
    if (e == QLatin1String("pdf"))
        return QStringLiteral("pdf");
    if (e == QLatin1String("xlsx") || e == QLatin1String("xls"))
        return QStringLiteral("excel");
    if (e == QLatin1String("csv"))
        return QStringLiteral("csv");
    if (e == QLatin1String("png") || e == QLatin1String("jpg") || e == QLatin1String("jpeg") ||
        e == QLatin1String("webp") || e == QLatin1String("bmp"))
        return QStringLiteral("image");
    return QStringLiteral("other");
}

} // namespace

namespace FileDialogSetup {

QStringList nameFilters(const QStringList &extensions)
{
    QStringList kinds;
    QList<QStringList> patterns;
    for (const QString &extension : extensions) {
        const QString kind = kindOf(extension);
        qsizetype at = kinds.indexOf(kind);
        if (at < 0) {
            kinds << kind;
            patterns << QStringList();
            at = kinds.size() - 1;
        }
        patterns[at] << QStringLiteral("*.") + extension;
    }
    QStringList filters;
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        const QString name = tr(QStringLiteral("type_%1").arg(kinds.at(i)).toLatin1().constData());
        filters << QStringLiteral("%1 (%2)").arg(name, patterns.at(i).join(u' '));
    }
    return filters;
}

QString saveTitleFor(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString kind = dot < 0 ? QStringLiteral("other") : kindOf(fileName.mid(dot + 1));
    if (kind == QLatin1String("other"))
        return tr("save_file_title");
    return tr(QStringLiteral("save_%1_title").arg(kind).toLatin1().constData());
}

QStringList filterExtensionsFor(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    const QString extension = fileName.mid(dot + 1);
    if (kindOf(extension) == QLatin1String("other"))
        return {};
    return QStringList{extension};
}

QString templateTitle()
{
    return tr("save_template_title");
}

void prepare(QFileDialog *dialog, const QStringList &extensions)
{
    if (!g_nativeAllowed)
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setLabelText(QFileDialog::LookIn, tr("look_in"));
    dialog->setLabelText(QFileDialog::FileName, tr("file_name"));
    dialog->setLabelText(QFileDialog::FileType, tr("file_type"));
    const bool saving = dialog->acceptMode() == QFileDialog::AcceptSave;
    dialog->setLabelText(QFileDialog::Accept, tr(saving ? "save" : "open"));
    dialog->setLabelText(QFileDialog::Reject, tr("cancel"));
    if (extensions.isEmpty())
        return;
    QStringList filters = nameFilters(extensions);
    // A file to open may be of any of the kinds: the first line offers them all.
    if (!saving && filters.size() > 1) {
        QStringList all;
        for (const QString &extension : extensions)
            all << QStringLiteral("*.") + extension;
        filters.prepend(QStringLiteral("%1 (%2)").arg(tr("type_other"), all.join(u' ')));
    }
    dialog->setNameFilters(filters);
}

void setNativeAllowed(bool allowed)
{
    g_nativeAllowed = allowed;
}

bool isNativeAllowed()
{
    return g_nativeAllowed;
}

} // namespace FileDialogSetup
