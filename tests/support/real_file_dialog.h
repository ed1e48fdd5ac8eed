#pragma once

#include "app/components/shared/file_picker/file_chooser.h"
#include "app/components/shared/file_picker/file_dialog_setup.h"
#include "app/components/shared/file_picker/save_file_chooser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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

    // Types the path into the open dialog's name field and presses its accept
    // button, as a user does; false when no dialog came up or it did not close.
    static bool answer(const QString &path)
    {
        QPointer<QFileDialog> dialog = waitForDialog();
        if (!dialog)
            return false;
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name)
            return false;
        // The folder as a user browses to it, then the name typed into the field.
        const QFileInfo target(path);
        dialog->setDirectory(target.absolutePath());
        name->setFocus();
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, target.fileName());
        // Typing leaves the dialog's own idea of the chosen file to its
        // completer; selecting it as the list does makes the button agree.
        dialog->selectFile(target.fileName());
        // The name field's completer may have opened its list over the
        // field; the dialog's own button accepts what was typed.
        if (QCompleter *completer = name->completer())
            completer->popup()->hide();
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QAbstractButton *accept = nullptr;
        for (QAbstractButton *button : buttons ? buttons->buttons() : QList<QAbstractButton *>()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                accept = button;
        }
        if (!accept)
            return false;
        QTest::mouseClick(accept, Qt::LeftButton);
        return QTest::qWaitFor([&dialog] { return !dialog || !dialog->isVisible(); });
    }
};
