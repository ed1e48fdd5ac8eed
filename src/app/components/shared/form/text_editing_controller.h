#pragma once

#include <QObject>
#include <QString>

/*
 * The text of one field and its cursor, owned by the screen that shows the
 * field: the screen creates it, reads and presets the text through it and
 * deletes it; the field only binds to it. Every change of text or cursor emits
 * changed once, whoever made it (the user typing, a listener reformatting, the
 * screen presetting); setting the same value emits nothing, so listeners that
 * rewrite the text do not loop.
 */
class TextEditingController : public QObject
{
    Q_OBJECT

public:
    explicit TextEditingController(const QString &text = QString(), QObject *parent = nullptr);

    QString text() const { return m_text; }
    int cursorPosition() const { return m_cursor; }

    // The cursor collapses at the end of the new text.
    void setText(const QString &text);
    // The cursor is clamped into the text.
    void setValue(const QString &text, int cursorPosition);
    void clear() { setText(QString()); }

Q_SIGNALS:
    void changed();

private:
    QString m_text;
    int m_cursor;
};
