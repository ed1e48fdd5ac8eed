#pragma once

#include "text_input_rules.h"

#include "style_kit/system/style/text_style/app_text_style_data.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class TextEditingController;

/*
 * The editing part of a text field, bound both ways to the screen's
 * controller: a line edit for one line, a plain text edit for more. User
 * edits pass the field's rules, go into the controller and are announced
 * through userEdited, once per real change of the text (an edit the rules
 * refuse is undone by the editor, announces nothing and keeps the undo
 * history); changes of the controller made elsewhere (the screen, a
 * reformatting listener) are shown without being announced. Right-click
 * opens the app's context menu unless switched off.
 */
class TextFieldEditor : public QWidget
{
    Q_OBJECT

public:
    TextFieldEditor(TextEditingController *controller, int maxLines = 1, QWidget *parent = nullptr);

    void setRules(const TextInputRules &rules);
    void setTextStyle(const AppTextStyleData &style);
    void setPlaceholder(const QString &placeholder, const QColor &color);
    void setReadOnly(bool readOnly);
    void setMasked(bool masked);
    bool isMasked() const;
    void setContextMenuEnabled(bool enabled);

    QLineEdit *lineEdit() const { return m_line; }
    QPlainTextEdit *textEdit() const { return m_multi; }
    QWidget *editor() const;
    QString text() const;
    // True while a user edit is being written into the controller.
    bool isTakingUserEdit() const { return m_takingUserEdit; }

Q_SIGNALS:
    void userEdited(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showController();
    void takeUserEdit(const QString &text, int cursor);
    void openContextMenu(const QPoint &pos);

    QPointer<TextEditingController> m_controller;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    TextInputRulesValidator *m_validator = nullptr;
    TextInputRules m_rules;
    QString m_lastText;
    bool m_programmatic = false;
    bool m_takingUserEdit = false;
};
