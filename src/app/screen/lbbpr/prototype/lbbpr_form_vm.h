#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

using LbbprTextMapList = QList<QMap<QString, QString>>;

/*
 * The fixed lists of the early monthly-report form: the months, the years
 * 2024 down to 2000 (valued by position, "1" to "25") and the titles and file
 * name formats of the bank's basic-data forms and report forms. No state.
 */
class LbbprFormVm : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static LbbprTextMapList getMonth();
    static LbbprTextMapList getYear();
    static LbbprTextMapList getLabelBasicDataBpr();
    static LbbprTextMapList getLabelDataBpr();
};
