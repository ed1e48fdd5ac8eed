#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;
class SignInPicture;

/*
 * The marketing half of the sign-in pages (login, forgot and reset
 * password): a title, three lines on what the product offers and the
 * service illustration, on a pale blue ground. Its fonts follow the window
 * size; nothing in it reacts to input.
 */
class LoginCopywriting : public QWidget
{
    Q_OBJECT

public:
    explicit LoginCopywriting(QWidget *parent = nullptr);

    // Takes the sizes for the window's current size.
    void applyWindowSize(const QSizeF &window);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QWidget *m_cell;
    QLabel *m_title;
    QList<QLabel *> m_details;
    SignInPicture *m_illustration;
};
