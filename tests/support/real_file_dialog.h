#pragma once

#include "app/components/shared/file_picker/file_chooser.h"
#include "app/components/shared/file_picker/file_dialog_setup.h"
#include "app/components/shared/file_picker/save_file_chooser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

/*
 * Qt's own file dialog, answered as a user does. A fake chooser never opens a
 * window, so it cannot show what a real dialog does to the screen under it (it
 * closes every open popup, it takes the focus); these helpers put the app's
 * real choosers back, with Qt's non-native dialog that a test can drive, and
 * restore the fakes' state when the scope ends.
 */
class RealFileDialogs
{
public:
    RealFileDialogs()
    {
        FileDialogSetup::setNativeAllowed(false);
        FileChooser::install(nullptr);
        SaveFileChooser::install(nullptr);
    }
    ~RealFileDialogs() { FileDialogSetup::setNativeAllowed(true); }
    RealFileDialogs(const RealFileDialogs &) = delete;
    RealFileDialogs &operator=(const RealFileDialogs &) = delete;

    // The file dialog that is open now, once the window system shows it.
    static QFileDialog *waitForDialog()
    {
        QPointer<QFileDialog> found;
        const bool shown = QTest::qWaitFor([&found] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QFileDialog *>(widget);
                if (dialog && dialog->isVisible()) {
                    found = dialog;
                    return true;
                }
            }
            return false;
        });
        return shown ? found.data() : nullptr;
    }

    // Types the path into the open dialog's name field and presses Enter, as
    // a user does; false when no dialog came up or it did not close.
    static bool answer(const QString &path)
    {
        QPointer<QFileDialog> dialog = waitForDialog();
        if (!dialog)
            return false;
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name)
            return false;
        name->setFocus();
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, path);
        // The name field's completer may have opened its list over the
        // field; Enter goes to the field, not to the list.
        if (QCompleter *completer = name->completer())
            completer->popup()->hide();
        QTest::keyClick(name, Qt::Key_Return);
        return QTest::qWaitFor([&dialog] { return !dialog || !dialog->isVisible(); });
    }
};
