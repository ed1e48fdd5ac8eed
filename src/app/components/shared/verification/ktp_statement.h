#pragma once

#include "data/api/client/api_types.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

// What the KTP result popups do with a fetched statement: a fetch that failed
// shows the failure popup, a fetched one goes to the save dialog as fileName,
// and a write that failed after the dialog is told in a toast.
QCoro::Task<>
saveKtpStatement(QPointer<QWidget> context, ByteDownloadReply reply, QString fileName);
