#pragma once

#include "input_decoration.h"

#include <QWidget>

class QHBoxLayout;

/*
 * The painted box of a field: fill and border by state (focused while any
 * child has the keyboard focus, red while the field shows an error), with a
 * row inside for the prefix icon, the editor and the suffix. It holds no
 * value; the control that owns it says when it is in error.
 */
class FieldBox : public QWidget
{
    Q_OBJECT

public:
    explicit FieldBox(FieldDecoration decoration, QWidget *parent = nullptr);

    QHBoxLayout *row() const { return m_row; }

    void setDecoration(FieldDecoration decoration);
    const FieldDecoration &decoration() const { return m_decoration; }
    void setError(bool error);
    bool isError() const { return m_error; }
    bool hasFocusWithin() const;

    // The border painted now.
    FieldBorder currentBorder() const;

    // A click, or Space or Return while focused: what opens a picker box.
    static bool isActivation(const QEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FieldDecoration m_decoration;
    QHBoxLayout *m_row;
    bool m_error = false;
};
