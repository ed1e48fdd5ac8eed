#include "file_dialog_setup.h"

#include "app/widgets/focus_return_path.h"
#include "qt_text_translator.h"
#include "style_kit/system/localization/app_copy.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeView>

#include <functional>

namespace {

bool g_nativeAllowed = true;
QString g_lastFolder;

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

// The widest of the texts in either locale Qt may format the column with.
int widest(const QFontMetrics &metrics, const std::function<QString(const QLocale &)> &text)
{
    int width = 0;
    for (const QLocale &locale : {QLocale(), QLocale::system()})
        width = qMax(width, metrics.horizontalAdvance(text(locale)));
    return width;
}

// Qt's own dialog sizes its size and date columns for "128.88 GB" and
// "10/29/81 02:02PM", which cut "637 bytes" and "15 Dec 2026 16:32:35": each
// column gets the width of its widest value, and the dialog the width of its
// sidebar and columns, inside the screen.
void fitColumns(QFileDialog *dialog)
{
    auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!tree)
        return; // the platform's dialog sizes itself
    tree->ensurePolished();
    QHeaderView *header = tree->header();
    const QFontMetrics metrics(tree->font());
    const int room = 2 * metrics.horizontalAdvance(u'M');
    const int size = widest(metrics, [](const QLocale &locale) {
        const QString bytes = locale.formattedDataSize(1023);
        const QString large = locale.formattedDataSize(qint64(1023) * 1024 * 1024 * 1024 + 1023);
        return bytes.size() > large.size() ? bytes : large;
    });
    int date = 0;
    for (int month = 1; month <= 12; ++month) {
        const QDateTime at(QDate(2026, month, 28), QTime(23, 58, 58));
        date = qMax(date, widest(metrics, [&at](const QLocale &locale) {
                        return locale.toString(at, QLocale::ShortFormat);
                    }));
    }
    // The kinds of file the app asks for, named as the dialog names them.
    int type = metrics.horizontalAdvance(AppCopy::instance().tr(QStringLiteral("qt_text.folder")));
    const QMimeDatabase kinds;
    for (const char *kind : {"application/pdf",
                             "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                             "application/vnd.ms-excel",
                             "application/zip",
                             "text/csv",
                             "image/png",
                             "image/jpeg"})
        type = qMax(type, metrics.horizontalAdvance(kinds.mimeTypeForName(kind).comment()));
    const int name = 30 * metrics.averageCharWidth();
    const int widths[] = {name, size + room, type + room, date + room};
    int columns = 0;
    for (int section = 0; section < 4 && section < header->count(); ++section) {
        header->resizeSection(section, widths[section]);
        columns += widths[section];
    }
    // Before it is shown the splitter has not sized its sidebar yet.
    int sidebar = 12 * metrics.averageCharWidth();
    if (auto *splitter = dialog->findChild<QSplitter *>(QStringLiteral("splitter")))
        sidebar = qMax(sidebar, splitter->sizes().value(0)) + splitter->handleWidth();
    const int frame = tree->verticalScrollBar()->sizeHint().width() + 4 * tree->frameWidth();
    QSize wanted = QSize(sidebar + columns + frame + 48, 480).expandedTo(dialog->size());
    const QWidget *parent = dialog->parentWidget();
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        wanted = wanted.boundedTo(screen->availableSize() * 0.9);
    dialog->resize(wanted);
}

// Gives the keys back, once a file dialog has closed, to the control that had
// them when it opened: the window's memory of its focus is lost while the
// dialog's window holds the keyboard, and a page that answered the dialog may
// have moved it. A keyboard reason, so that the ring shows where the next Tab
// goes on from. A control in a panel of its own window (the date range's
// "Unduh") went with the panel, which a dialog closes: the panel's opener
// takes them then; a control that went otherwise, whatever the window now
// holds (the control a page's loading veil gave them back to).
class KeysBack : public QObject
{
public:
    explicit KeysBack(QFileDialog *dialog)
        : QObject(qApp)
        , m_opener(QApplication::focusWidget())
    {
        QWidget *opener = m_opener.control();
        if (opener && opener->window()->windowType() == Qt::Popup)
            m_panelOpener = opener->window()->parentWidget();
        QWidget *home = opener ? opener : dialog->parentWidget();
        m_window = home ? home->window() : nullptr;
        if (m_window && m_window->windowType() == Qt::Popup && m_window->parentWidget())
            m_window = m_window->parentWidget()->window();
        // From the event loop: the dialog is gone by then and the page has
        // taken its answer.
        connect(dialog, &QDialog::finished, this, [this] {
            m_finished = true;
            QMetaObject::invokeMethod(this, &KeysBack::giveBack, Qt::QueuedConnection);
        });
        // A dialog that goes with its window never finishes.
        connect(dialog, &QObject::destroyed, this, [this] {
            if (!m_finished)
                deleteLater();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowActivate) {
            m_window->removeEventFilter(this);
            // After Qt's own return of the focus on activation.
            QMetaObject::invokeMethod(this, &KeysBack::giveBack, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static bool shown(const QWidget *widget)
    {
        return widget && widget->isVisible() && widget->isEnabled();
    }

    void giveBack()
    {
        if (!m_window) {
            deleteLater();
            return;
        }
        // The opener, or the control of its name that the page built in its
        // place meanwhile (a table's link, its rows laid out anew).
        QWidget *opener = m_opener.controlNow();
        QWidget *target = opener                 ? opener
                          : shown(m_panelOpener) ? m_panelOpener.data()
                                                 : m_window->focusWidget();
        if (!shown(target) || target->window() != m_window) {
            deleteLater();
            return;
        }
        if (QApplication::activeWindow() != m_window) {
            // The keys reach the window once it is active again: the window
            // manager's doing after a dialog, asked for here too.
            if (!m_waiting) {
                m_waiting = true;
                target->setFocus(Qt::ShortcutFocusReason);
                m_window->installEventFilter(this);
                m_window->activateWindow();
                return;
            }
        }
        if (target->hasFocus())
            target->clearFocus();
        target->setFocus(Qt::ShortcutFocusReason);
        deleteLater();
    }

    FocusReturnPath m_opener;
    QPointer<QWidget> m_panelOpener;
    QPointer<QWidget> m_window;
    bool m_finished = false;
    bool m_waiting = false;
};

} // namespace

namespace FileDialogSetup {

void ensureTranslated()
{
    QtTextTranslator::ensureInstalled();
}

QString startFolder()
{
    if (!g_lastFolder.isEmpty() && QFileInfo(g_lastFolder).isDir())
        return g_lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void forgetLastFolder()
{
    g_lastFolder.clear();
}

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
    ensureTranslated();
    if (!g_nativeAllowed)
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setDirectory(startFolder());
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog, [](const QStringList &files) {
        if (!files.isEmpty())
            g_lastFolder = QFileInfo(files.constFirst()).absolutePath();
    });
    fitColumns(dialog);
    new KeysBack(dialog);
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
