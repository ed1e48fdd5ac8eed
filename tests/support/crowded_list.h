#pragma once

#include "substitute_backend/id_verification_samples.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

/*
 * A KTP check list page as a hostile server may answer it: well-formed rows,
 * each like the substitute backend's samples but with a reference of its own,
 * as many as fit in maxBytes (the client's data limit takes it whole), for a
 * page that asked for ten.
 */
struct CrowdedKtpList
{
    QByteArray body;
    int rows = 0;

    // The reference of row `index` (0 first, as sent).
    static QString reference(int index)
    {
        return QStringLiteral("VRF-H%1").arg(index + 1, 6, 10, QLatin1Char('0'));
    }

    static CrowdedKtpList of(const QList<IdCheckRecord> &samples, qint64 maxBytes)
    {
        const QByteArray head =
            R"({"status":"success","message":"Success","payload":{"page":1,"pageSize":10,"data":[)";
        // The total goes last, once the rows are counted; room is kept for it.
        const QByteArray tail = R"(],"total":)";
        const qint64 room = maxBytes - head.size() - tail.size() - 16;
        QByteArray rows;
        rows.reserve(room);
        CrowdedKtpList list;
        for (int i = 0; !samples.isEmpty(); ++i) {
            const IdCheckRecord &sample = samples.at(i % samples.size());
            const QJsonObject &d = sample.detail;
            const QJsonObject row{{"noRef", reference(i)},
                                  {"noKtp", d.value("nik").toString()},
                                  {"namaLengkap", d.value("name").toString()},
                                  {"tglLahir", d.value("dob").toString()},
                                  {"waktuPengajuan", sample.submittedAt},
                                  {"status", sample.listStatus.value_or(1)}};
            const QByteArray json = QJsonDocument(row).toJson(QJsonDocument::Compact);
            if (rows.size() + json.size() + 1 > room)
                break;
            if (i > 0)
                rows += ',';
            rows += json;
            ++list.rows;
        }
        list.body = head + rows + tail + QByteArray::number(list.rows) + "}}";
        return list;
    }
};
