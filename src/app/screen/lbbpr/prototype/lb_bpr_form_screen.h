#pragma once

#include <QList>
#include <QWidget>

class PickedFileNotifier;

/*
 * An early page of the monthly-report service that no menu opens: month and
 * year choices and one .txt picker per report form, in two collapsible
 * sections. Nothing is sent or stored; a picked file is only shown.
 */
class LbBprFormScreen : public QWidget
{
    Q_OBJECT

public:
    explicit LbBprFormScreen(QWidget *parent = nullptr);
    ~LbBprFormScreen() override;

    // One holder per picker: the basic-data forms, then the report forms.
    const QList<PickedFileNotifier *> &pickedFiles() const { return m_picked; }

    // The heading and subheader both early pages share.
    static QWidget *buildHeader();

private:
    QList<PickedFileNotifier *> m_picked;
};
