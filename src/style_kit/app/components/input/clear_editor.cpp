#include "clear_editor.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace {

bool underStyleSheet(const QWidget *widget)
{
    if (!qApp->styleSheet().isEmpty())
        return true;
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (!up->styleSheet().isEmpty())
            return true;
    }
    return false;
}

// Gives the editor its clear style sheet once a parent with a style sheet
// holds it (on its first show, or as its style changes when it is placed).
void follow(QWidget *editor)
{
    if (!editor->styleSheet().isEmpty() || !underStyleSheet(editor))
        return;
    const char *kind = qobject_cast<QLineEdit *>(editor) ? "QLineEdit" : "QAbstractScrollArea";
    editor->setStyleSheet(
        QStringLiteral("%1 { border: none; background: transparent; padding: 0; }")
            .arg(QLatin1String(kind)));
}

class StyleWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::Polish)
            follow(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void ClearEditor::apply(QWidget *editor)
{
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    editor->setPalette(palette);
    editor->installEventFilter(new StyleWatch(editor));
    follow(editor);
}
