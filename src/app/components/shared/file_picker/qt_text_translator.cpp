/*
 * Answers Qt's translation lookups from a table filled out of the app's own texts.
 * ensureInstalled() fills the table before Qt can ask; each later lookup on the UI thread first
 * checks whether the language has changed and rebuilds the table if so. Lookups on other threads
 * only read what is there, under the lock, and may get the former language until the UI thread
 * asks again. A text that is not in the table gives a null string, on which Qt tries its other
 * translators and then its own source text.
 */
#include "qt_text_translator.h"

#include "style_kit/system/localization/app_copy.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// One lookup and where its answer comes from. Context and source must match what Qt passes
// character for character, or the entry is never hit; several entries may share a key, as "Type"
// and "Kind" do.
struct QtText
{
    const char *context;
    const char *source; // as Qt writes it, mnemonics and newlines included
    const char *key;    // under "qt_text."
};

// clang-format off
constexpr QtText kTexts[] = {
    // The file dialog: labels, buttons, tool buttons with their tips, the
    // list's context menu and the header's, the sidebar and the questions.
    {"QFileDialog", "Look in:", "look_in"},
    {"QFileDialog", "File &name:", "file_name"},
    {"QFileDialog", "Files of type:", "files_of_type"},
    {"QFileDialog", "Directory:", "directory"},
    {"QFileDialog", "&Open", "open_button"},
    {"QFileDialog", "&Save", "save_button"},
    {"QFileDialog", "&Choose", "choose_button"},
    {"QFileDialog", "Open", "open_title"},
    {"QFileDialog", "Save As", "save_as_title"},
    {"QFileDialog", "Find Directory", "find_directory_title"},
    {"QFileDialog", "Back", "back"},
    {"QFileDialog", "Go back", "go_back"},
    {"QFileDialog", "Forward", "forward"},
    {"QFileDialog", "Go forward", "go_forward"},
    {"QFileDialog", "Parent Directory", "parent_directory"},
    {"QFileDialog", "Go to the parent directory", "go_to_parent"},
    {"QFileDialog", "Create New Folder", "create_new_folder"},
    {"QFileDialog", "Create a New Folder", "create_a_new_folder"},
    {"QFileDialog", "List View", "list_view"},
    {"QFileDialog", "Change to list view mode", "change_to_list_view"},
    {"QFileDialog", "Detail View", "detail_view"},
    {"QFileDialog", "Change to detail view mode", "change_to_detail_view"},
    {"QFileDialog", "Sidebar", "sidebar"},
    {"QFileDialog", "List of places and bookmarks", "places"},
    {"QFileDialog", "Files", "files"},
    {"QFileDialog", "All Files (*)", "all_files"},
    {"QFileDialog", "All files (*)", "all_files"},
    {"QFileDialog", "Show ", "show_column"},
    {"QFileDialog", "&Rename", "rename"},
    {"QFileDialog", "&Delete", "delete"},
    {"QFileDialog", "Show &hidden files", "show_hidden"},
    {"QFileDialog", "&New Folder", "new_folder_action"},
    {"QFileDialog", "New Folder", "new_folder_name"},
    {"QFileDialog", "Recent Places", "recent_places"},
    {"QFileDialog", "Remove", "remove_place"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "replace_question"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.", "file_not_found"},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.", "directory_not_found"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?", "write_protected"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "delete_question"},
    {"QFileDialog", "Could not delete directory.", "delete_failed"},
    // The file model's columns and root, and the kinds the icon provider names.
    {"QFileSystemModel", "Name", "column_name"},
    {"QFileSystemModel", "Size", "column_size"},
    {"QFileSystemModel", "Type", "column_type"},
    {"QFileSystemModel", "Kind", "column_type"},
    {"QFileSystemModel", "Date Modified", "column_date_modified"},
    {"QFileSystemModel", "Computer", "computer"},
    {"QFileSystemModel", "My Computer", "computer"},
    {"QAbstractFileIconProvider", "Drive", "drive"},
    {"QAbstractFileIconProvider", "Folder", "folder"},
    // The buttons of the dialog's own questions.
    {"QPlatformTheme", "&Yes", "yes"},
    {"QPlatformTheme", "&No", "no"},
    {"QPlatformTheme", "Cancel", "cancel"},
    {"QPlatformTheme", "Open", "open_title"},
    {"QPlatformTheme", "Save", "save"},
};
// clang-format on

QString entryOf(const char *context, const char *source)
{
    // The context is part of the key because one source can occur under two contexts, such as
    // "Open" in the dialog and in the platform theme. The first newline ends the context; later
    // ones belong to the source.
    return QLatin1String(context) + u'\n' + QString::fromUtf8(source);
}

QtTextTranslator *g_installed = nullptr;

} // namespace

void QtTextTranslator::ensureInstalled()
{
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application nothing is installed, and a later call can still do it.
    if (g_installed || !app)
        return;
    // Lives with the application, which removes it as it goes.
    g_installed = new QtTextTranslator;
    g_installed->setParent(app);
    // Filled before installing, since installing makes Qt announce a language change and widgets
    // may ask for texts at once.
    g_installed->refreshIfNeeded();
    QCoreApplication::installTranslator(g_installed);
}

void QtTextTranslator::refreshIfNeeded() const
{
    const QString language = AppCopy::instance().currentLocale().value_or(QString());
    {
        // The read lock ends with this block: QReadWriteLock cannot turn a read lock into a write
        // lock, so still holding it at the write lock below would deadlock.
        QReadLocker reading(&m_lock);
        // The flag is needed for the first run: with no current locale the language is empty, just
        // as m_language starts, and the table would never be filled.
        if (m_read && language == m_language)
            return;
    }
    // Built in a local table without the lock, so other threads can go on reading the old one; the
    // write lock covers just the swap.
    QHash<QString, QString> texts;
    const QString prefix = QStringLiteral("qt_text.");
    for (const QtText &text : kTexts) {
        const QString key = prefix + QLatin1String(text.key);
        const QString found = AppCopy::instance().tr(key);
        // A missing text comes back as its key: Qt's own text is better.
        if (!found.isEmpty() && found != key)
            texts.insert(entryOf(text.context, text.source), found);
    }
    QWriteLocker writing(&m_lock);
    m_texts = std::move(texts);
    m_language = language;
    m_read = true;
}

QString QtTextTranslator::translate(const char *context,
                                    const char *sourceText,
                                    const char *disambiguation,
                                    int n) const
{
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    if (!context || !sourceText)
        return {};
    QCoreApplication *app = QCoreApplication::instance();
    // The app's texts may be read on the UI thread only, so other threads skip the refresh.
    if (app && QThread::currentThread() == app->thread())
        refreshIfNeeded();
    QReadLocker reading(&m_lock);
    // A miss must give a null string, not the source text: any non-null answer would end Qt's
    // search.
    return m_texts.value(entryOf(context, sourceText));
}
