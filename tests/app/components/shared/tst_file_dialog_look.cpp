// Qt's own file dialog as the app opens it: its own texts in the app's
// language, columns wide enough for what they show, and the folder it opens in.
#include "app/components/shared/file_picker/file_chooser.h"
#include "app/components/shared/file_picker/file_dialog_setup.h"
#include "support/component_env.h"
#include "support/real_file_dialog.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using ComponentEnv::copy;

// Qt Test runs init() and cleanup() around each test function and around each data row, so every
// row gets its own window and its own dialog. Nothing from one row is meant to reach the next,
// which is why init() also clears what outlives a window.
class TestFileDialogLook : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // Made before the window and released after it, so it is in place for as long as a dialog can
    // be open.
    std::unique_ptr<RealFileDialogs> m_real;
    // The call started by openDialog(), unfinished while its dialog is open. Empty when a test
    // ends before it gets that far, so cleanup() checks before waiting on it.
    std::optional<QCoro::Task<QStringList>> m_open;

    // Opens the app's file dialog for PDF files over the window.
    QFileDialog *openDialog()
    {
        QStringList extensions{QStringLiteral("pdf")};
        // A QCoro task runs from the call up to its first suspension, so control comes back here
        // while the user's choice is still awaited. The task is kept in the member because the
        // test reads the dialog in the meantime.
        m_open.emplace(FileChooser::instance()->openFiles(m_window.get(), extensions, false));
        // QVERIFY cannot be used in a function that returns a value, so each caller checks the
        // pointer itself.
        return RealFileDialogs::waitForDialog();
    }

    // init() removes the folder at this path with all it holds, so a test that needs it has to
    // create it again.
    static QString documents()
    {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }

private Q_SLOTS:
    void initTestCase() { ComponentEnv::init(); }

    void init()
    {
        // The "last chosen" row of startingFolder leaves a remembered folder behind; without this,
        // a later row that expects Documents or home could open there instead.
        FileDialogSetup::forgetLastFolder();
        // The "home" row needs Documents to be missing, whichever row ran before it.
        QDir(documents()).removeRecursively();
        m_real = std::make_unique<RealFileDialogs>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Runs after a failed check too, so the tests can return early with their dialog still open.
    // The order matters: close the dialog, let the task finish, then delete the window the task
    // was given.
    void cleanup()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QFileDialog *>(widget))
                dialog->reject();
        }
        // Waits in an event loop until the task ends. It ends because the dialog was rejected
        // above; with the dialog still open this would hang.
        if (m_open)
            QCoro::waitFor(*m_open);
        m_open.reset();
        m_window.reset();
        m_real.reset();
    }

    // Each of Qt's own texts that a user reads, in the app's translation.
    void qtTextsInTheAppsLanguage_data()
    {
        // Says where the text is found: a kind, then a space and an object name or column number.
        // "header 3" is column 3 of the tree, "tip backButton" the tooltip of that button;
        // "computer" needs no second part.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("key");
        // clang-format off
        const QList<std::pair<const char *, const char *>> rows{
            {"header 0", "column_name"}, {"header 1", "column_size"},
            {"header 2", "column_type"}, {"header 3", "column_date_modified"},
            {"computer", "computer"},
            {"tip backButton", "back"}, {"tip forwardButton", "forward"},
            {"tip toParentButton", "parent_directory"},
            {"tip newFolderButton", "create_new_folder"},
            {"tip listModeButton", "list_view"}, {"tip detailModeButton", "detail_view"},
            {"action qt_new_folder_action", "new_folder_action"},
            {"action qt_show_hidden_action", "show_hidden"},
            {"action qt_rename_action", "rename"}, {"action qt_delete_action", "delete"},
        };
        // clang-format on
        for (const auto &[shown, key] : rows)
            QTest::newRow(shown) << QString::fromLatin1(shown) << QString::fromLatin1(key);
    }
    void qtTextsInTheAppsLanguage()
    {
        QFETCH(QString, shown);
        QFETCH(QString, key);
        // The app speaks Indonesian: the texts below are its own, not Qt's.
        QCOMPARE(copy("qt_text.column_name"), QStringLiteral("Nama"));
        // The ampersand marks the shortcut letter. QAction::text() keeps it, so the copy has to
        // hold it as well for the new-folder row to match.
        QCOMPARE(copy("qt_text.new_folder_action"), QStringLiteral("Folder &Baru"));

        QFileDialog *dialog = openDialog();
        QVERIFY(dialog);
        const QString expected = copy(("qt_text." + key).toLatin1().constData());
        const QString kind = shown.section(u' ', 0, 0);
        const QString name = shown.section(u' ', 1);
        QString text;
        if (kind == QLatin1String("header")) {
            auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            QVERIFY(tree);
            text = tree->model()->headerData(name.toInt(), Qt::Horizontal).toString();
        } else if (kind == QLatin1String("computer")) {
            auto *model = dialog->findChild<QFileSystemModel *>();
            QVERIFY(model);
            text = model->myComputer().toString();
        } else if (kind == QLatin1String("tip")) {
            auto *button = dialog->findChild<QToolButton *>(name);
            QVERIFY(button);
            text = button->toolTip();
        } else {
            // Any kind not named above lands here, so a new kind in the table needs its own
            // branch.
            auto *action = dialog->findChild<QAction *>(name);
            QVERIFY(action);
            text = action->text();
        }
        QCOMPARE(text, expected);
    }

    // "637 bytes" and "15 Dec 2026 16:32:35" were cut to "637...tes" and
    // "15 Dec ...6:32:35": every column is as wide as what it shows, and the
    // dialog shows the columns side by side.
    void columnsShowTheirValues()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("laporan-desember.pdf"));
        {
            // The block closes the file before the dialog lists it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(QByteArray(637, 'x')), qint64(637));
            // The bytes must leave the buffer before the time is set: a write at close would move
            // the modification time to now.
            QVERIFY(file.flush());
            QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(16, 32, 35)),
                                     QFileDevice::FileModificationTime));
        }
        QFileDialog *dialog = openDialog();
        QVERIFY(dialog);
        // The folder changes after the dialog is up, so the widths have to follow values that
        // arrive late.
        dialog->setDirectory(folder.path());
        auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(tree && tree->isVisible());
        auto *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(model);
        QModelIndex row;
        // QFileSystemModel reads folders in the background: at first the index can be invalid or
        // its date empty. The condition assigns row on each try, so the loop below uses the index
        // that passed.
        QTRY_VERIFY((row = model->index(path)).isValid() &&
                    !row.siblingAtColumn(3).data().toString().isEmpty());
        QHeaderView *header = tree->header();
        const QFontMetrics metrics(tree->font());
        // Size, type and date; the name in column 0 is not measured.
        for (int column = 1; column <= 3; ++column) {
            const QString shown = row.siblingAtColumn(column).data().toString();
            // The view keeps a margin on each side of a cell's text.
            const int needed = metrics.horizontalAdvance(shown) + 8;
            QVERIFY2(header->sectionSize(column) >= needed,
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(shown)
                                    .arg(header->sectionSize(column))
                                    .arg(needed)));
        }
        // The picture for review: the dialog as a user meets it.
        QDir().mkpath(QStringLiteral(FILE_DIALOG_RENDER_DIR));
        // Saved ahead of the last check, so a failure there still leaves a picture to look at.
        QVERIFY(dialog->grab().save(QStringLiteral(FILE_DIALOG_RENDER_DIR "/file_dialog.png")));
        // The three measured columns plus 100 pixels for the name: widths of 80, 70 and 160 ask
        // for a viewport of at least 410.
        const int columns =
            header->sectionSize(1) + header->sectionSize(2) + header->sectionSize(3) + 100;
        QVERIFY2(tree->viewport()->width() >= columns,
                 qPrintable(QStringLiteral("%1 < %2").arg(tree->viewport()->width()).arg(columns)));
    }

    // The dialog opens where the user last chose a file in this run; before
    // that in their Documents, or at home when there is no such folder; never
    // in the folder the app was started from.
    void startingFolder_data()
    {
        QTest::addColumn<bool>("documentsExist");
        QTest::addColumn<bool>("chosenBefore");
        QTest::newRow("home") << false << false;
        QTest::newRow("documents") << true << false;
        // Documents exists here as well, so the row shows that the chosen folder wins over it.
        QTest::newRow("last chosen") << true << true;
    }
    void startingFolder()
    {
        QFETCH(bool, documentsExist);
        QFETCH(bool, chosenBefore);
        QTemporaryDir started;
        QTemporaryDir chosen;
        const QString before = QDir::currentPath();
        QDir::setCurrent(started.path());
        // Restores the folder on an early return too. Declared after the temporary folders, it
        // runs before they are deleted, so the process has left its folder by then.
        const auto back = qScopeGuard([before] { QDir::setCurrent(before); });
        if (documentsExist)
            QVERIFY(QDir().mkpath(documents()));
        QString expected = documentsExist ? documents() : QDir::homePath();
        if (chosenBefore) {
            const QString file = chosen.filePath(QStringLiteral("laporan.pdf"));
            QFile written(file);
            QVERIFY(written.open(QIODevice::WriteOnly));
            written.close();
            QStringList extensions{QStringLiteral("pdf")};
            auto picked = FileChooser::instance()->openFiles(m_window.get(), extensions, false);
            QVERIFY(RealFileDialogs::answer(file));
            // Waits for the first dialog's call to end, so openDialog() below starts a second one
            // and finds the folder already remembered.
            QCOMPARE(QCoro::waitFor(picked), QStringList{file});
            expected = chosen.path();
        }
        QFileDialog *dialog = openDialog();
        QVERIFY(dialog);
        // Canonical paths, because a temporary or home folder may be reached through a symbolic
        // link and be spelled in two ways.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(expected).canonicalPath());
        QVERIFY(QDir(dialog->directory()).canonicalPath() != QDir(started.path()).canonicalPath());
    }
};

QTEST_MAIN(TestFileDialogLook)
#include "tst_file_dialog_look.moc"
