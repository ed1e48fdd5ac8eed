#include "save_file_chooser.h"

#include "file_dialog_setup.h"
#include "utils/completer.h"
#include "utils/general_utils.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// The platform's dialog, awaited without a nested event loop.
class DialogSaveFileChooser : public SaveFileChooser
{
public:
    QCoro::Task<std::optional<QString>>
    saveFile(QWidget *parent, QString title, QString suggestedName) override
    {
        const QStringList none;
        co_return co_await ask(parent, title, suggestedName, none);
    }

    QCoro::Task<std::optional<QString>> saveFileOfTypes(QWidget *parent,
                                                        QString title,
                                                        QString suggestedName,
                                                        QStringList extensions) override
    {
        co_return co_await ask(parent, title, suggestedName, extensions);
    }

private:
    static QCoro::Task<std::optional<QString>>
    ask(QWidget *parent, QString title, QString suggestedName, QStringList extensions)
    {
        FileDialogSetup::ensureTranslated();
        auto *dialog = new QFileDialog(parent, title);
        dialog->setObjectName(QStringLiteral("saveFileDialog"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        FileDialogSetup::prepare(dialog, extensions);
        // Callers pass a safe name already; the dialog checks again because a
        // name with a folder in it would move the dialog there.
        const QString name = safeSuggestedName(suggestedName);
        // The filter line of the suggested file's own kind comes up first.
        const QString suffix = QStringLiteral("*.") + QFileInfo(name).suffix();
        for (const QString &filter : dialog->nameFilters()) {
            if (filter.contains(suffix + u' ') || filter.contains(suffix + u')')) {
                dialog->selectNameFilter(filter);
                break;
            }
        }
        dialog->selectFile(name);

        Completer<std::optional<QString>> chosen;
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog, chosen](int result) mutable {
            std::optional<QString> path;
            const QStringList files = dialog->selectedFiles();
            if (result == QDialog::Accepted && !files.isEmpty())
                path = files.constFirst();
            chosen.complete(path);
        });
        // A dialog deleted with its window never finishes: that is a cancel.
        // It is reported from the event loop, once the window is gone, so the
        // caller's guards see it gone rather than half destroyed.
        QObject::connect(dialog, &QObject::destroyed, [chosen] {
            QCoreApplication *app = QCoreApplication::instance();
            if (!app)
                return; // the app is going away; nobody waits any more
            QMetaObject::invokeMethod(
                app, [chosen]() mutable { chosen.complete(std::nullopt); }, Qt::QueuedConnection);
        });
        dialog->open();
        co_return co_await chosen;
    }
};

SaveFileChooser *g_installed = nullptr;

} // namespace

QCoro::Task<std::optional<QString>> SaveFileChooser::saveFileOfTypes(QWidget *parent,
                                                                     QString title,
                                                                     QString suggestedName,
                                                                     QStringList extensions)
{
    Q_UNUSED(extensions);
    co_return co_await saveFile(parent, title, suggestedName);
}

SaveFileChooser *SaveFileChooser::instance()
{
    static DialogSaveFileChooser platform;
    return g_installed ? g_installed : &platform;
}

void SaveFileChooser::install(SaveFileChooser *chooser)
{
    g_installed = chooser;
}

QString SaveFileChooser::safeSuggestedName(const QString &name)
{
    QString safe = GeneralUtils::sanitizeFilename(name);
    if (safe.startsWith(u'~'))
        safe[0] = u'_';
    return safe;
}
