#pragma once

#include <QWidget>

/*
 * The empty-data placeholder: as wide as its parent and 300 high, a picture
 * and "data_not_yet_available" centred in it.
 */
class TnotFound : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kImage = QStringLiteral("assets/images/no_data.svg");

    explicit TnotFound(QWidget *parent = nullptr);
};
