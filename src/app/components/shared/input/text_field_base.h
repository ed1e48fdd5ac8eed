#pragma once

#include "field_box.h"
#include "text_field_editor.h"

#include "app/components/shared/form/form_field_widget.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class TextEditingController;

/*
 * What the app's text fields share: the screen's controller, the painted box
 * with the editor inside, and the error line under the box. A text the
 * program puts into the controller is reported to the enclosing form like a
 * typed one; subclasses report what the user types (userChanged), add the
 * label, icons and their own rule, and arrange the pieces.
 */
class TextFieldBase : public FormFieldWidget
{
    Q_OBJECT

public:
    TextEditingController *controller() const { return m_controller; }
    FieldBox *box() const { return m_box; }
    TextFieldEditor *editor() const { return m_editor; }
    // The one-line editor (nullptr for a multi-line field).
    QLineEdit *lineEdit() const;
    // The error line as shown (hidden while there is no error).
    QLabel *errorLabel() const { return m_errorLabel; }

protected:
    TextFieldBase(TextEditingController *controller,
                  FieldDecoration decoration,
                  int maxLines,
                  QWidget *parent);

    // Lays out the label (may be nullptr), the box and the error line in a column.
    void layOutColumn(QWidget *label);
    // The label row is rebuilt when the parameters change.
    void replaceLabel(QWidget *label);
    void setErrorFamily(const QString &family);
    void errorChanged() override;
    // Called on each new text of the controller before it is reported; a
    // field that rewrites the text sets it here and answers true (the
    // rewritten text then arrives as a change of its own).
    virtual bool reformat() { return false; }

private:
    void controllerChanged();

    QPointer<TextEditingController> m_controller;
    FieldBox *m_box;
    TextFieldEditor *m_editor;
    QLabel *m_errorLabel;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_label = nullptr;
    QString m_seenText;
};
