#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class UploadProgressMark;

/*
 * One line of an upload form's progress popup: the file's name, its
 * percentage and a bar, then a check once the file is sent or a spinner while
 * it goes. It repaints only when its own row's progress changes, so the
 * popup of a long list stays cheap while one file goes out.
 */
class UploadProgressLine : public QWidget
{
public:
    UploadProgressLine(const QString &fileName,
                       int progress,
                       QColor separator,
                       QWidget *parent = nullptr);

    void setProgress(int progress);
    int progress() const { return m_progress; }

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    QString m_fileName;
    int m_progress;
    QColor m_separator;
    UploadProgressMark *m_mark;
};
