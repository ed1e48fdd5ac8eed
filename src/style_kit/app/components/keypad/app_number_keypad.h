#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>

/*
 * An on-screen PIN pad: digits 1 to 9 in three rows, then the fingerprint
 * key, 0 and backspace. It only reports presses (every press, at once); the
 * entered value is the screen's. Key sizes follow the window width taken by
 * AppQuery; colours follow the active theme.
 */
class AppNumberKeypad : public QWidget
{
    Q_OBJECT

public:
    AppNumberKeypad(std::function<void(int)> onNumberPressed,
                    std::function<void()> onDeletePressed,
                    std::function<void()> onFingerprintPressed,
                    bool isFingerprintDisabled = false,
                    bool isVisible = true,
                    QWidget *parent = nullptr);

    // Key 1..12 in reading order (10 fingerprint, 11 the digit 0, 12 backspace).
    QAbstractButton *key(int number) const;

private:
    QList<QAbstractButton *> m_keys;
};
