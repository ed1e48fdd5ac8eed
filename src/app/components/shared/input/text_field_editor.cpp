/*
 * Wraps a QLineEdit or a QPlainTextEdit behind one interface and keeps it in step with a text
 * controller. User edits are held to the input rules, by a validator in the one-line case and by
 * RulesTextEdit in the other, and takeUserEdit then writes them to the controller. Changes of the
 * controller come back through showController, which bypasses the rules. The flags m_programmatic
 * and m_takingUserEdit tell the two directions apart, and m_lastText filters out signals that
 * bring no new text.
 */
#include "text_field_editor.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/widgets/context_menu.h"
#include "style_kit/app/components/input/clear_editor.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

// A key that writes its text (a shortcut does not; AltGr reads as Ctrl+Alt on
// some systems and does write).
bool isTyping(const QKeyEvent *event)
{
    const QString text = event->text();
    // Backspace and Enter carry control characters and are turned down here. A surrogate is let
    // through because an emoji arrives as a pair of them, neither printable alone.
    if (text.isEmpty() || !(text.at(0).isPrint() || text.at(0).isSurrogate()))
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::MetaModifier)
        return false;
    // Ctrl+V is a shortcut and gives false; Ctrl+Alt+Q, as AltGr may report it, gives true.
    return !(mods & Qt::ControlModifier) || (mods & Qt::AltModifier);
}

/*
 * A multi-line editor that holds user insertions (typing, pasting,
 * dropping, input methods) to the field's rules before they happen, so a
 * refused key changes nothing and the document's undo history only ever
 * holds what was accepted.
 */
class RulesTextEdit : public QPlainTextEdit
{
public:
    // The pointer is kept rather than a copy, so the rules must outlive this editor, and a change
    // to them applies from the next insertion.
    explicit RulesTextEdit(const TextInputRules *rules, QWidget *parent)
        : QPlainTextEdit(parent)
        , m_rules(rules)
    {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!isReadOnly() && !m_rules->isUnrestricted()) {
            QString typed;
            // The Enter keys do not pass isTyping, so the line break they would insert is spelled
            // out for the rules.
            if (event->matches(QKeySequence::InsertParagraphSeparator) ||
                event->matches(QKeySequence::InsertLineSeparator))
                typed = QStringLiteral("\n");
            else if (isTyping(event))
                typed = event->text();
            // A false answer means the rules leave the text as it is, and the key goes on to the
            // normal handling below.
            if (!typed.isEmpty() && insertByRules(typed)) {
                event->accept();
                return;
            }
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    void insertFromMimeData(const QMimeData *source) override
    {
        if (m_rules->isUnrestricted() || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        if (!insertByRules(source->text()))
            QPlainTextEdit::insertFromMimeData(source);
    }

    void inputMethodEvent(QInputMethodEvent *event) override
    {
        const QString commit = event->commitString();
        // An event without a commit string only updates the composition; no final text is inserted
        // yet.
        if (m_rules->isUnrestricted() || commit.isEmpty()) {
            QPlainTextEdit::inputMethodEvent(event);
            return;
        }
        const QTextCursor cursor = textCursor();
        const std::optional<TextInputRules::Result> r =
            m_rules->replace(toPlainText(), cursor.selectionStart(), cursor.selectionEnd(), commit);
        // The accepted part lies between the start of the selection and the returned cursor. If
        // "xyz" is committed at 2 in "abcd" and the result is "abxycd" with cursor 4, mid(2, 2)
        // gives "xy". A refusal leaves it empty.
        const QString kept =
            r ? r->text.mid(cursor.selectionStart(), r->cursor - cursor.selectionStart())
              : QString();
        if (kept == commit) {
            QPlainTextEdit::inputMethodEvent(event);
            return;
        }
        // The event is rebuilt and passed on even when nothing was kept, so that the editor still
        // updates its composition text.
        QInputMethodEvent filtered(event->preeditString(), event->attributes());
        filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&filtered);
    }

private:
    // True when the rules changed the insertion and it was handled here
    // (refused, or its allowed part inserted); false to let the editor
    // insert it as it is.
    bool insertByRules(const QString &inserted)
    {
        QTextCursor cursor = textCursor();
        const int from = cursor.selectionStart();
        const std::optional<TextInputRules::Result> r =
            m_rules->replace(toPlainText(), from, cursor.selectionEnd(), inserted);
        // Refused: nothing is inserted, and true stops the caller from inserting it after all.
        if (!r)
            return true;
        const QString kept = r->text.mid(from, r->cursor - from);
        if (kept == inserted)
            return false;
        // insertText replaces the selection, just as typing would. textCursor() returned a copy,
        // so the moved cursor has to be set back.
        cursor.insertText(kept);
        setTextCursor(cursor);
        return true;
    }

    const TextInputRules *m_rules;
};

} // namespace

TextFieldEditor::TextFieldEditor(TextEditingController *controller, int maxLines, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (maxLines <= 1) {
        m_line = new QLineEdit(this);
        m_line->setObjectName(QStringLiteral("textFieldEditorLine"));
        m_line->setFrame(false);
        m_line->setAttribute(Qt::WA_MacShowFocusRect, false);
        // The field's box draws its background and border.
        ClearEditor::apply(m_line);
        m_validator = new TextInputRulesValidator(m_line);
        m_line->setValidator(m_validator);
        connect(
            m_line, &QLineEdit::textChanged, m_validator, &TextInputRulesValidator::setAccepted);
        // textEdited is emitted for user edits but not for setText, so this side needs no check of
        // m_programmatic.
        connect(m_line, &QLineEdit::textEdited, this, [this](const QString &text) {
            takeUserEdit(text, m_line->cursorPosition());
        });
        // The filter lets undo and redo keys be handled before the line edit sees them.
        m_line->installEventFilter(this);
        layout->addWidget(m_line);
        setFocusProxy(m_line);
    } else {
        m_multi = new RulesTextEdit(&m_rules, this);
        m_multi->setObjectName(QStringLiteral("textFieldEditorText"));
        m_multi->setFrameShape(QFrame::NoFrame);
        ClearEditor::apply(m_multi);
        m_multi->viewport()->setAutoFillBackground(false);
        m_multi->setTabChangesFocus(true);
        m_multi->document()->setDocumentMargin(0);
        // textChanged also fires for setPlainText, so texts put in by showController are filtered
        // out by the flag.
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_programmatic)
                takeUserEdit(m_multi->toPlainText(), m_multi->textCursor().position());
        });
        const int lineHeight = QFontMetrics(m_multi->font()).lineSpacing();
        // Room for maxLines lines plus 4: three lines with a spacing of 17 make 55.
        m_multi->setFixedHeight(lineHeight * maxLines + 4);
        layout->addWidget(m_multi);
        setFocusProxy(m_multi);
    }
    editor()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        editor(), &QWidget::customContextMenuRequested, this, &TextFieldEditor::openContextMenu);
    if (m_controller)
        connect(
            m_controller, &TextEditingController::changed, this, &TextFieldEditor::showController);
    showController();
}

QWidget *TextFieldEditor::editor() const
{
    // The constructor creates exactly one of the two, so this is never null.
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_multi);
}

QString TextFieldEditor::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void TextFieldEditor::setRules(const TextInputRules &rules)
{
    // The multi-line editor reads the rules through its pointer to m_rules.
    m_rules = rules;
    if (m_validator)
        m_validator->setRules(rules);
}

void TextFieldEditor::setTextStyle(const AppTextStyleData &style)
{
    QWidget *e = editor();
    e->setFont(style.font());
    QPalette palette = e->palette();
    palette.setColor(QPalette::Text, style.color);
    palette.setColor(QPalette::Disabled, QPalette::Text, style.color);
    e->setPalette(palette);
    if (m_multi) {
        const int lines =
            qMax(1, (m_multi->height() - 4) / qMax(1, m_multi->fontMetrics().lineSpacing()));
        const int lineHeight = QFontMetrics(style.font()).lineSpacing();
        m_multi->setFixedHeight(lineHeight * lines + 4);
    }
}

void TextFieldEditor::setPlaceholder(const QString &placeholder, const QColor &color)
{
    QWidget *e = editor();
    // Only the placeholder colour is changed in the copied palette, so this and setTextStyle can
    // be called in either order.
    QPalette palette = e->palette();
    palette.setColor(QPalette::PlaceholderText, color);
    e->setPalette(palette);
    if (m_line)
        m_line->setPlaceholderText(placeholder);
    else
        m_multi->setPlaceholderText(placeholder);
}

void TextFieldEditor::setReadOnly(bool readOnly)
{
    if (m_line)
        m_line->setReadOnly(readOnly);
    else
        m_multi->setReadOnly(readOnly);
    // Tab and clicks pass over a read-only editor; StrongFocus brings both back.
    editor()->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

void TextFieldEditor::setMasked(bool masked)
{
    // A multi-line editor has no echo mode, so masking has no effect there.
    if (m_line)
        m_line->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

bool TextFieldEditor::isMasked() const
{
    return m_line && m_line->echoMode() == QLineEdit::Password;
}

void TextFieldEditor::setContextMenuEnabled(bool enabled)
{
    // With NoContextMenu, Qt leaves the request to the parent widget.
    editor()->setContextMenuPolicy(enabled ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void TextFieldEditor::showController()
{
    if (!m_controller)
        return;
    const QString text = m_controller->text();
    const int cursor = m_controller->cursorPosition();
    // Later edits are compared with the text shown now, so programmatic texts are recorded here
    // too.
    m_lastText = text;
    m_programmatic = true;
    // A text set by the screen is shown even where the rules would refuse it from the user.
    if (m_validator)
        m_validator->setBypassed(true);
    if (m_line) {
        // setText would drop the undo history and the selection. While the user types, the texts
        // are already equal, so both survive the round trip through the controller.
        if (m_line->text() != text)
            m_line->setText(text);
        if (m_line->cursorPosition() != cursor)
            m_line->setCursorPosition(cursor);
    } else {
        if (m_multi->toPlainText() != text)
            m_multi->setPlainText(text);
        QTextCursor c = m_multi->textCursor();
        if (c.position() != cursor) {
            // QTextCursor rejects a position past the end, so it is capped: 9 in a text of 5
            // becomes 5.
            c.setPosition(std::min(cursor, int(text.size())));
            m_multi->setTextCursor(c);
        }
    }
    if (m_validator)
        m_validator->setBypassed(false);
    m_programmatic = false;
}

void TextFieldEditor::takeUserEdit(const QString &text, int cursor)
{
    // Only a real change of the text is an edit; the cursor alone is not.
    if (text == m_lastText)
        return;
    m_lastText = text;
    // The flag covers just the setValue call. Its changed signal runs
    // TextFieldBase::controllerChanged, which reads the flag to recognise a typed text.
    m_takingUserEdit = true;
    if (m_controller)
        m_controller->setValue(text, cursor);
    m_takingUserEdit = false;
    // Sent once the controller holds the edit. The argument is the text as edited; if a field's
    // reformat rewrote it during setValue, the rewritten form is in the controller.
    Q_EMIT userEdited(text);
}

bool TextFieldEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Undo and redo bring back texts the rules accepted once; they are not
    // held to the rules again (a text the screen made too long may come back).
    if (watched == m_line && event->type() == QEvent::KeyPress && !m_line->isReadOnly()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        if (undo || key->matches(QKeySequence::Redo)) {
            m_validator->setBypassed(true);
            if (undo)
                m_line->undo();
            else
                m_line->redo();
            m_validator->setBypassed(false);
            // The key is consumed, otherwise the line edit would undo or redo a second step.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TextFieldEditor::openContextMenu(const QPoint &pos)
{
    // The position arrives in the editor's own coordinates, while the menu is given a screen
    // position.
    ContextMenu::showFor(editor(), editor()->mapToGlobal(pos));
}
