#include "text_field_editor.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/widgets/context_menu.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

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
        m_line->setStyleSheet(
            QStringLiteral("QLineEdit { border: none; background: transparent; padding: 0; }"));
        m_validator = new TextInputRulesValidator(m_line);
        m_line->setValidator(m_validator);
        connect(m_line, &QLineEdit::textEdited, this, [this](const QString &text) {
            takeUserEdit(text, m_line->cursorPosition());
        });
        layout->addWidget(m_line);
        setFocusProxy(m_line);
    } else {
        m_multi = new QPlainTextEdit(this);
        m_multi->setObjectName(QStringLiteral("textFieldEditorText"));
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setStyleSheet(QStringLiteral(
            "QPlainTextEdit { border: none; background: transparent; padding: 0; }"));
        m_multi->setTabChangesFocus(true);
        m_multi->document()->setDocumentMargin(0);
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            if (m_programmatic)
                return;
            QString text = m_multi->toPlainText();
            int cursor = m_multi->textCursor().position();
            if (!m_rules.isUnrestricted()) {
                const TextInputRules::Result r = m_rules.apply(text, cursor);
                if (r.text != text) {
                    m_programmatic = true;
                    m_multi->setPlainText(r.text);
                    QTextCursor c = m_multi->textCursor();
                    c.setPosition(r.cursor);
                    m_multi->setTextCursor(c);
                    m_programmatic = false;
                }
                text = r.text;
                cursor = r.cursor;
            }
            takeUserEdit(text, cursor);
        });
        const int lineHeight = QFontMetrics(m_multi->font()).lineSpacing();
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
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_multi);
}

QString TextFieldEditor::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void TextFieldEditor::setRules(const TextInputRules &rules)
{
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
    editor()->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

void TextFieldEditor::setMasked(bool masked)
{
    if (m_line)
        m_line->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

bool TextFieldEditor::isMasked() const
{
    return m_line && m_line->echoMode() == QLineEdit::Password;
}

void TextFieldEditor::setContextMenuEnabled(bool enabled)
{
    editor()->setContextMenuPolicy(enabled ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void TextFieldEditor::showController()
{
    if (!m_controller)
        return;
    const QString text = m_controller->text();
    const int cursor = m_controller->cursorPosition();
    m_programmatic = true;
    if (m_validator)
        m_validator->setBypassed(true);
    if (m_line) {
        if (m_line->text() != text)
            m_line->setText(text);
        if (m_line->cursorPosition() != cursor)
            m_line->setCursorPosition(cursor);
    } else {
        if (m_multi->toPlainText() != text)
            m_multi->setPlainText(text);
        QTextCursor c = m_multi->textCursor();
        if (c.position() != cursor) {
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
    if (m_controller)
        m_controller->setValue(text, cursor);
    Q_EMIT userEdited(text);
}

void TextFieldEditor::openContextMenu(const QPoint &pos)
{
    ContextMenu::showFor(editor(), editor()->mapToGlobal(pos));
}
