#pragma once
// A target for OnChange handlers that only counts how often it was called.

#include <QObject>

class TChangeCounter : public QObject
{
    Q_OBJECT

public:
    int count = 0;

public slots:
    void Count(QObject *) { ++count; }
};
