#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class CustomCheckbox;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class SafeHtmlView;

// One legal document of the consent dialog.
struct ConsentLetterContent
{
    QString tabTitle;
    QString htmlContent;  // as the server sent it
    QString checkboxText; // rich text of the agreement box
    QString downloadText;
    std::function<void()> onDownload;
};

/*
 * The body of the consent dialog: the documents, rendered safely, in tabs
 * (shown only for two or more), a download link for the one on screen, one
 * agreement box per document, and back and submit. Submit is enabled only
 * while every box is ticked; back closes the dialog. The list of documents is
 * fixed for the dialog's life.
 */
class ConsentLetter : public QWidget
{
    Q_OBJECT

public:
    ConsentLetter(const QString &title,
                  QList<ConsentLetterContent> contents,
                  const QString &submitText,
                  std::function<void()> onSubmit,
                  QWidget *parent = nullptr);

    bool isSubmitDisabled() const { return m_submitDisabled; }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

    QWidget *tabBar() const { return m_tabBar; }
    QAbstractButton *downloadLink() const { return m_download; }
    QList<CustomCheckbox *> checkboxes() const { return m_checkboxes; }
    QList<SafeHtmlView *> pages() const { return m_pages; }
    QAbstractButton *backButton() const { return m_back; }
    QAbstractButton *submitButton() const { return m_submit; }

    QSize sizeHint() const override;

private:
    void agreementChanged(int index, bool value);
    void refresh();

    QList<ConsentLetterContent> m_contents;
    std::function<void()> m_onSubmit;
    QList<bool> m_agreements;
    bool m_submitDisabled = true;
    int m_current = 0;
    QWidget *m_tabBar = nullptr;
    QList<QAbstractButton *> m_tabs;
    QAbstractButton *m_download = nullptr;
    QStackedWidget *m_stack;
    QList<SafeHtmlView *> m_pages;
    QList<CustomCheckbox *> m_checkboxes;
    QAbstractButton *m_back;
    QAbstractButton *m_submit;
};
