#pragma once

#include <QWidget>

class AppElevatedButton;

/*
 * A whole page that says something went wrong: a picture (none for an empty
 * path), the heading, the message and an "Ok" button that goes back (closes
 * the dialog that shows the page, or the page itself). As large as the window.
 */
class ErrorView : public QWidget
{
    Q_OBJECT

public:
    ErrorView(const QString &imagePath,
              const QString &title,
              const QString &message,
              QWidget *parent = nullptr);

    AppElevatedButton *okButton() const { return m_ok; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppElevatedButton *m_ok;
};
