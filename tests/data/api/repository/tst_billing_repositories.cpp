/*
 * Checks the usage and invoice repositories at three levels: the query lists they build, the
 * readers applied to JSON written in the test, and full calls to a substitute backend. The first
 * two are table tests that make no repository request of their own. The backend tests rely on
 * prepare() for the sample billing data, a signed-in user and an empty request log, and compare
 * the recorded requests with what was asked. Failure switches then replace single answers to show
 * which HTTP failures give an envelope without data, which give nothing and which give an error.
 */
#include "data/api/repository/service_bill_repository.h"
#include "data/api/repository/service_usage_repository.h"
#include "support/backend_test_environment.h"
#include "system/services/app_local_storage.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Joins the pairs in list order and encodes nothing, so the expected texts also fix the order of
// the parameters and show values such as UNPAID,LATE as they are.
QString queryText(const QueryList &query)
{
    QStringList pairs;
    for (const auto &[key, value] : query)
        pairs << key + QLatin1Char('=') + value;
    return pairs.join(QLatin1Char('&'));
}

// What a decoding gave: "value", "nothing" or "error".
template<typename T>
QString outcomeOf(const ApiResult<T> &result)
{
    // A value decides first, whatever the error text says. Without one, an empty error text
    // separates a call that gave nothing from an answer that could not be read.
    if (result.value)
        return QStringLiteral("value");
    return result.error.isEmpty() ? QStringLiteral("nothing") : QStringLiteral("error");
}

} // namespace

/*
 * The usage and invoice repositories: the queries they build, how they read
 * the answers (strict history, lenient detail, the invoice envelope) and what
 * HTTP failures give, against the substitute main backend.
 */
class TestBillingRepositories : public BackendTestCase
{
    Q_OBJECT

    QString m_bizId;
    // The token of the sign-in in prepare(). The invoice calls are handed it as an argument; the
    // usage calls take none and are only checked against it.
    QString m_token;

    // Sets up the user, the billing samples and the business id that the backend tests use.
    void prepare() override
    {
        m_token = env().signIn(env().admin()).accessToken;
        m_bizId = backend().withData([](SampleData &data) {
            // Installed in the same access that reads the business id, so both belong to the same
            // sample data.
            data.billing = BillingSamples::standard();
            return data.bank.bizId;
        });
        // Saving is a coroutine, so it is waited for; otherwise a test could start before the id
        // is stored.
        QCoro::waitFor(store().saveBizId(m_bizId));
        // Comes last, so that later lookups in the log find only requests made by the test itself.
        backend().log().clear();
    }

    // Gives an empty record when no request matches. The comparison that follows then fails in the
    // ordinary way and no empty optional is dereferenced.
    RecordedRequest lastRequest(const QString &method, const QString &path)
    {
        return backend().log().last(method, path).value_or(RecordedRequest{});
    }

private Q_SLOTS:
    void historyQuery_data()
    {
        // The marker "-" is needed because an empty text is an input of its own here: the rows
        // test both absent and empty values.
        QTest::addColumn<QString>("dateStart"); // "-" = absent
        QTest::addColumn<QString>("dateEnd");
        QTest::addColumn<QString>("ordering");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("nothing optional") << "-" << "-" << "-" << "page=2&perPage=10&bizId=B";
        // Gives the same query as the row before: an empty text is left out just like an absent
        // one and does not appear as "dateStart=".
        QTest::newRow("empty texts are left out") << "" << "" << "" << "page=2&perPage=10&bizId=B";
        QTest::newRow("a year") << "01-2024" << "12-2024" << "-" << "page=2&perPage=10&bizId=B&dateStart=01-2024&dateEnd=12-2024";
        QTest::newRow("all, in order") << "03-2024" << "03-2024" << "DESC" << "page=2&perPage=10&bizId=B&dateStart=03-2024&dateEnd=03-2024&ordering=DESC";
        // The start is absent and the end empty, so both dates go, while the ordering still
        // follows the business id.
        QTest::newRow("ordering alone") << "-" << "" << "ASC" << "page=2&perPage=10&bizId=B&ordering=ASC";
        // clang-format on
    }
    void historyQuery()
    {
        QFETCH(QString, dateStart);
        QFETCH(QString, dateEnd);
        QFETCH(QString, ordering);
        QFETCH(QString, expected);
        // Turns "-" into an absent value and passes any other text on, the empty one included, so
        // that the repository's own handling of empty texts is tested.
        const auto opt = [](const QString &v) {
            return v == QLatin1String("-") ? std::nullopt : std::optional<QString>(v);
        };
        // The business id and page 2 are passed in; perPage=10 comes from the repository itself.
        QCOMPARE(queryText(ServiceUsageRepository::historyQuery(
                     "B", 2, opt(dateStart), opt(dateEnd), opt(ordering))),
                 expected);
    }

    // The history answer is strict: one field of another type rejects it all.
    void historyReader_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("outcome"); // "data", "no data" or "rejected"
        // The marker for the usage stands without quotes, so a row can put in either a JSON text
        // or a JSON number. The other amounts are texts already.
        const QString row =
            R"({"lastUpdated":"2024-05-31T23:30:00Z","serviceName":"KTP","serviceType":"KTP",)"
            R"("estimatedUsage":%1,"estimatedEachCost":"1500","actualTotalCost":"3000","currency":"IDR","usageUnit":"Transaksi"})";
        // Takes the total and the finished rows. Each row is filled in before it goes into the
        // envelope, since its own marker would otherwise be left in the JSON.
        const QString envelope =
            R"({"responseCode":"2000000","responseMessage":"OK","data":{"page":1,"perPage":10,"total":%1,"histories":[%2],"serviceList":[{"type":"KTP","name":"KTP"}]}})";
        // clang-format off
        QTest::newRow("amounts as texts") << envelope.arg("1", row.arg("\"2\"")) << "data";
        // Differs from the accepted row only in the quotes around the 2: the usage must be a text.
        QTest::newRow("usage as a number") << envelope.arg("1", row.arg("2")) << "rejected";
        // The reverse rule for the total, which must be a number; as the text "1" it rejects the
        // answer.
        QTest::newRow("total as a text") << envelope.arg("\"1\"", row.arg("\"2\"")) << "rejected";
        // A data member that is null is a valid answer without data, but the next row shows that
        // the member itself may not be missing.
        QTest::newRow("null data") << R"({"responseCode":"4000000","responseMessage":"x","data":null})" << "no data";
        QTest::newRow("no data member") << R"({"responseCode":"4000000","responseMessage":"x"})" << "rejected";
        QTest::newRow("no response code") << R"({"responseMessage":"x","data":null})" << "rejected";
        // clang-format on
    }
    void historyReader()
    {
        QFETCH(QString, json);
        QFETCH(QString, outcome);
        QString error;
        // Calls the reader directly, without HTTP. The error text is handed back through the
        // pointer.
        const auto response = ServiceUsageListResponse::fromJson(
            QJsonDocument::fromJson(json.toUtf8()).object(), &error);
        const QString got = !response        ? QStringLiteral("rejected")
                            : response->data ? QStringLiteral("data")
                                             : QStringLiteral("no data");
        QCOMPARE(got, outcome);
        // A rejection has to come with a reason, because outcomeOf() would take an empty error
        // text for "nothing".
        if (!response)
            QVERIFY(!error.isEmpty());
    }

    // The detail is lenient; an integer is a whole JSON number or a text of digits.
    void detailReader_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Sets the status to 500 and clears the ok flag of the reply that detailReader() builds.
        QTest::addColumn<bool>("failed"); // an HTTP failure
        QTest::addColumn<QString>("outcome");
        // The amounts are 64-bit. For rows that give no value, the expected numbers here are
        // placeholders and are not compared.
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("eachCost"); // of the first row, -1 = no rows
        QTest::addColumn<QString>("serviceName");
        // clang-format off
        QTest::newRow("wrapped, totals as texts") << QByteArray(R"({"responseCode":"2000000","data":{"total":"3","totalUsage":1200,"totalPrice":"45000","historyDetails":[]}})") << false << "value" << qint64(3) << qint64(-1) << "";
        // Without a data member the whole object is read as the detail.
        QTest::newRow("top level") << QByteArray(R"({"total":2,"serviceName":"KTP","historyDetails":[{"estimatedEachCost":1500}]})") << false << "value" << qint64(2) << qint64(1500) << "KTP";
        // A null data member has the same effect as a missing one, so total is found at the top
        // level. The cost is a text of digits here and reads as 1500.
        QTest::newRow("null data: the top level") << QByteArray(R"({"data":null,"total":1,"historyDetails":[{"estimatedEachCost":"1500"}]})") << false << "value" << qint64(1) << qint64(1500) << "";
        QTest::newRow("1500.0 is 1500") << QByteArray(R"({"historyDetails":[{"estimatedEachCost":1500.0}]})") << false << "value" << qint64(0) << qint64(1500) << "";
        // A fraction is not rounded or cut off: 1500.5 becomes 0, and the answer as a whole stays
        // valid. The invoice reader treats its amount differently, where 12.9 becomes 12.
        QTest::newRow("1500.5 is 0") << QByteArray(R"({"historyDetails":[{"estimatedEachCost":1500.5}]})") << false << "value" << qint64(0) << qint64(0) << "";
        // As a text even ".0" is refused, since it is not made of digits alone, whereas the number
        // 1500.0 two rows up is accepted.
        QTest::newRow("text with a fraction is 0") << QByteArray(R"({"historyDetails":[{"estimatedEachCost":"1500.0"}]})") << false << "value" << qint64(0) << qint64(0) << "";
        QTest::newRow("null is 0") << QByteArray(R"({"historyDetails":[{"estimatedEachCost":null}]})") << false << "value" << qint64(0) << qint64(0) << "";
        // An object in place of the list counts as no rows and does not spoil the total beside it.
        QTest::newRow("rows not a list") << QByteArray(R"({"historyDetails":{},"total":4})") << false << "value" << qint64(4) << qint64(-1) << "";
        // Leniency ends at texts: a service name given as a number makes the whole answer an
        // error.
        QTest::newRow("name not a text") << QByteArray(R"({"serviceName":12})") << false << "error" << qint64(0) << qint64(-1) << "";
        QTest::newRow("not JSON") << QByteArray("<html>") << false << "error" << qint64(0) << qint64(-1) << "";
        // A successful status with an empty body is an error. The same empty body after a failure,
        // in the last row, gives nothing.
        QTest::newRow("no body") << QByteArray() << false << "error" << qint64(0) << qint64(-1) << "";
        // After a failure a null data member does not lead back to the top level as it does after
        // success, so the result is "nothing".
        QTest::newRow("failure with null data") << QByteArray(R"({"responseCode":"5000000","responseMessage":"x","data":null})") << true << "nothing" << qint64(0) << qint64(-1) << "";
        // A failed status does not by itself discard the body: if data holds an object, it is
        // read, here with a total of 5.
        QTest::newRow("failure with data") << QByteArray(R"({"data":{"total":5}})") << true << "value" << qint64(5) << qint64(-1) << "";
        QTest::newRow("failure without body") << QByteArray() << true << "nothing" << qint64(0) << qint64(-1) << "";
        // clang-format on
    }
    void detailReader()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, failed);
        QFETCH(QString, outcome);
        QFETCH(qint64, total);
        QFETCH(qint64, eachCost);
        QFETCH(QString, serviceName);
        // The reply is put together by hand, which reaches combinations such as a failure with
        // usable data without a backend. The ok flag and the status code are set to agree.
        ApiReply reply;
        reply.ok = !failed;
        reply.response = HttpResponse{};
        reply.response->statusCode = failed ? 500 : 200;
        reply.response->body = body;
        const ApiResult<ServiceUsageDetailResponse> result =
            ServiceUsageRepository::readDetail(reply);
        QCOMPARE(outcomeOf(result), outcome);
        // Stops here for "nothing" and "error", as there is no value to read the remaining columns
        // from.
        if (!result.value)
            return;
        QCOMPARE(result.value->total, total);
        QCOMPARE(result.value->serviceName, serviceName);
        // No row supplies a usage unit, so this checks that a missing text reads as an empty one.
        QCOMPARE(result.value->usageUnit, QString());
        // The marker -1 stands for a detail without rows. It has to be sorted out first, because
        // constFirst() needs a list that is not empty.
        if (eachCost < 0)
            QVERIFY(result.value->historyDetails.isEmpty());
        else
            QCOMPARE(result.value->historyDetails.constFirst().estimatedEachCost, eachCost);
    }

    void usageAgainstTheBackend()
    {
        // The same repository object is used for the calls before and after the second sign-in
        // below, so a token kept from the first would show up.
        ServiceUsageRepository repository;
        const auto list = QCoro::waitFor(repository.getServiceUsageList(m_bizId,
                                                                        1,
                                                                        QStringLiteral("01-2024"),
                                                                        QStringLiteral("12-2024"),
                                                                        QStringLiteral("ASC")));
        QVERIFY2(list.value && list.value->data, qPrintable(list.error));
        RecordedRequest request = lastRequest("GET", "/billable-event/usage-history-list");
        QCOMPARE(QString::fromUtf8(request.query),
                 "page=1&perPage=10&bizId=" + m_bizId +
                     "&dateStart=01-2024&dateEnd=12-2024&ordering=ASC");
        // No token was passed to the call, yet the request must carry the one from the sign-in in
        // prepare().
        QCOMPARE(request.bearerToken(), m_token.toUtf8());
        // A full page at perPage=10. The service list checked below comes in the same answer but
        // is counted separately from the rows.
        QCOMPARE(list.value->data->histories.size(), 10);
        QVERIFY(list.value->data->histories.constFirst().lastUpdated.startsWith("2024-03"));
        QCOMPARE(list.value->data->serviceList.size(), 4);

        // The token stored at the time of each call.
        const QString renewed = env().signIn(env().admin()).accessToken;
        // The page size 9999999999 is larger than a 32-bit integer can hold, so the expected query
        // also shows that it is carried in 64 bits.
        const auto detail = QCoro::waitFor(repository.getServiceUsageDetail(
            m_bizId, QStringLiteral("03-2024"), 1, 9999999999LL, QStringLiteral("LBBPR")));
        QVERIFY2(detail.value, qPrintable(detail.error));
        request = lastRequest("GET", "/billable-event/usage-history-detail");
        QCOMPARE(QString::fromUtf8(request.query),
                 "page=1&perPage=9999999999&bizId=" + m_bizId + "&date=03-2024&serviceType=LBBPR");
        // The new token must be used without any action on the repository, which would fail if it
        // had kept the old one.
        QCOMPARE(request.bearerToken(), renewed.toUtf8());
        QCOMPARE(detail.value->total, qint64(3));
        QCOMPARE(detail.value->serviceName, QStringLiteral("Dashboard LBBPR"));

        // Makes the backend send the detail at the top level instead of inside data. The same call
        // must then give the same rows, as the reader accepts both shapes.
        backend().withData([](SampleData &data) { data.billing.detailWrapped = false; });
        const auto plain = QCoro::waitFor(repository.getServiceUsageDetail(
            m_bizId, QStringLiteral("03-2024"), 1, 9999999999LL, QStringLiteral("LBBPR")));
        QVERIFY(plain.value);
        QCOMPARE(plain.value->historyDetails, detail.value->historyDetails);
    }

    // An HTTP failure with an envelope: the history gives an answer without data, the
    // detail nothing; a dropped connection gives nothing to either.
    void usageFailures()
    {
        // Runs the same kinds of failure past both usage calls to show where their results part.
        ServiceUsageRepository repository;
        const QString list = QStringLiteral("/billable-event/usage-history-list");
        const QString detail = QStringLiteral("/billable-event/usage-history-detail");
        backend().switches().set("GET", list, FailureSwitch::jsonError(500, "5000000", "Gagal"));
        auto history = QCoro::waitFor(repository.getServiceUsageList(m_bizId, 1));
        // The failure's envelope is itself a readable history answer, so there is a value, and
        // only its data is absent.
        QVERIFY(history.value && !history.value->data);
        backend().switches().set("GET", detail, FailureSwitch::jsonError(500, "5000000", "Gagal"));
        // The same 500 and envelope for the detail, where a failure without data gives neither a
        // value nor an error.
        QCOMPARE(outcomeOf(QCoro::waitFor(repository.getServiceUsageDetail(
                     m_bizId, QStringLiteral("03-2024"), 1, 10, QStringLiteral("LBBPR")))),
                 QStringLiteral("nothing"));
        backend().switches().set("GET", list, FailureSwitch::drop().always());
        QCOMPARE(outcomeOf(QCoro::waitFor(repository.getServiceUsageList(m_bizId, 1))),
                 QStringLiteral("nothing"));
        backend().switches().clear("GET", list);
        // The status is 200 this time, so the body does reach the reader. Failing to parse it
        // gives an error text, unlike the dropped connection above.
        backend().switches().set("GET", list, FailureSwitch::malformedBody(200).always());
        QCOMPARE(outcomeOf(QCoro::waitFor(repository.getServiceUsageList(m_bizId, 1))),
                 QStringLiteral("error"));
    }

    void invoiceQuery_data()
    {
        // The ordering has no "-" marker because it is passed as a plain text, not as an optional
        // one.
        QTest::addColumn<QString>("ordering");
        QTest::addColumn<QString>("orderBy"); // "-" = absent
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("first load") << "DESC" << "-" << "-" << "-" << "page=1&perPage=12&bizId=B&ordering=DESC";
        // An empty order-by key is dropped, so no bare "orderBy=" is sent.
        QTest::newRow("empty order-by key") << "ASC" << "" << "-" << "-" << "page=1&perPage=12&bizId=B&ordering=ASC";
        // Two statuses travel as one value joined by a comma; the parameter is not repeated.
        QTest::newRow("two statuses") << "DESC" << "-" << "-" << "UNPAID,LATE" << "page=1&perPage=12&bizId=B&ordering=DESC&filterStatus=UNPAID,LATE";
        QTest::newRow("empty filters") << "DESC" << "-" << "" << "" << "page=1&perPage=12&bizId=B&ordering=DESC";
        // Fixes the full order: ordering, order-by key, year and then status, after paging and
        // business id.
        QTest::newRow("everything") << "ASC" << "due_date" << "2025" << "PAID" << "page=1&perPage=12&bizId=B&ordering=ASC&orderBy=due_date&filterYear=2025&filterStatus=PAID";
        // The ordering can be left out as well, and the order-by key then stands without it.
        QTest::newRow("empty ordering") << "" << "period" << "-" << "-" << "page=1&perPage=12&bizId=B&orderBy=period";
        // clang-format on
    }
    void invoiceQuery()
    {
        QFETCH(QString, ordering);
        QFETCH(QString, orderBy);
        QFETCH(QString, year);
        QFETCH(QString, status);
        QFETCH(QString, expected);
        const auto opt = [](const QString &v) {
            return v == QLatin1String("-") ? std::nullopt : std::optional<QString>(v);
        };
        // The invoice list asks for 12 entries a page where the usage history asks for 10. That
        // number is the repository's own, not an argument.
        QCOMPARE(queryText(ServiceBillRepository::listQuery(
                     "B", 1, ordering, opt(orderBy), opt(year), opt(status))),
                 expected);
    }

    void invoiceReader_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("outcome"); // "data", "no data" or "rejected"
        QTest::addColumn<qint64>("grandTotal");
        QTest::addColumn<bool>("hasProof");
        // The first marker stands for the whole perPage member with its comma, so an empty text
        // removes it and leaves valid JSON. The last one takes an extra member that brings its own
        // leading comma.
        const QString envelope =
            R"({"responseCode":"2000000","responseMessage":"OK","data":{"page":1,%1"total":1,"histories":[{"id":"i","sessionId":"s","invoiceNumber":"n","period":"2025-08-01","publishedDate":"2025-09-01","dueDate":"2025-09-05","status":"UNPAID","grandTotal":%2%3}]}})";
        // clang-format off
        QTest::newRow("plain") << envelope.arg("\"perPage\":12,", "1500000", "") << "data" << qint64(1500000) << false;
        // The fraction is cut off, not rounded: 12.9 gives 12, where rounding would give 13.
        QTest::newRow("12.9 is 12") << envelope.arg("\"perPage\":12,", "12.9", "") << "data" << qint64(12) << false;
        // A proof path of null counts as absent, just like the missing member in the first row.
        QTest::newRow("null proof") << envelope.arg("\"perPage\":12,", "1", ",\"paymentProofPath\":null") << "data" << qint64(1) << false;
        QTest::newRow("proof") << envelope.arg("\"perPage\":12,", "1", ",\"paymentProofPath\":\"http://x/p.png\"") << "data" << qint64(1) << true;
        // Paging members are required: without perPage the whole answer is rejected, even though
        // the invoice in it is complete.
        QTest::newRow("no perPage") << envelope.arg("", "1", "") << "rejected" << qint64(0) << false;
        // The amount must be a number. The usage detail reader, by contrast, accepts a text of
        // digits.
        QTest::newRow("amount as a text") << envelope.arg("\"perPage\":12,", "\"1\"", "") << "rejected" << qint64(0) << false;
        // Here the amount is present but null, which is rejected and not read as 0.
        QTest::newRow("no amount") << envelope.arg("\"perPage\":12,", "null", "") << "rejected" << qint64(0) << false;
        QTest::newRow("null data") << R"({"responseCode":"2000000","responseMessage":"OK","data":null})" << "no data" << qint64(0) << false;
        // clang-format on
    }
    void invoiceReader()
    {
        QFETCH(QString, json);
        QFETCH(QString, outcome);
        QFETCH(qint64, grandTotal);
        QFETCH(bool, hasProof);
        const auto response =
            ServiceBillListResponse::fromJson(QJsonDocument::fromJson(json.toUtf8()).object());
        const QString got = !response        ? QStringLiteral("rejected")
                            : response->data ? QStringLiteral("data")
                                             : QStringLiteral("no data");
        QCOMPARE(got, outcome);
        // Rejected answers and those without data hold no invoice, so the last two columns are
        // placeholders for them.
        if (!response || !response->data)
            return;
        const ServiceBillHistory &invoice = response->data->histories.constFirst();
        QCOMPARE(invoice.grandTotal, grandTotal);
        QCOMPARE(invoice.paymentProofPath.has_value(), hasProof);
    }

    void invoicesAgainstTheBackend()
    {
        ServiceBillRepository repository;
        // This repository is given the token with each call. The status filter narrows the samples
        // to the two pending invoices counted below.
        const auto list = QCoro::waitFor(repository.getServiceBillList(
            m_bizId, 1, "DESC", std::nullopt, std::nullopt, QStringLiteral("PENDING"), m_token));
        QVERIFY2(list.value && list.value->data, qPrintable(list.error));
        QCOMPARE(list.value->data->total, qint64(2));
        const RecordedRequest request = lastRequest("GET", "/billable-invoice/list");
        QCOMPARE(request.bearerToken(), m_token.toUtf8());
        // The list request carries the device id header while the upload further down must not, so
        // both sides are checked.
        QVERIFY(request.hasHeader("x-device-id"));

        // Upload: one "file" part streamed from disk; query invoiceId then bizId.
        QTemporaryDir dir;
        QFile file(dir.filePath("receipt.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Exactly 4096 bytes, compared later with the size the backend recorded. The file is
        // closed before the upload so that all of them are on disk.
        file.write(QByteArray(4096, 'j'));
        file.close();
        // The form is used for three uploads, so the file and its directory have to exist until
        // the last of them is done.
        MultipartForm form;
        form.addFile("file", file.fileName(), "receipt.jpg", "image/jpeg");
        const auto uploaded = QCoro::waitFor(
            repository.uploadPaymentProof(m_bizId, form, QStringLiteral("inv-2508"), m_token));
        QVERIFY(uploaded.value && uploaded.value->data);
        QCOMPARE(uploaded.value->data->status, qint64(1));
        const RecordedRequest upload =
            lastRequest("POST", "/billable-invoice/upload-payment-proof");
        // The invoice id comes before the business id, the reverse of the argument order in the
        // call.
        QCOMPARE(QString::fromUtf8(upload.query), "invoiceId=inv-2508&bizId=" + m_bizId);
        QVERIFY(!upload.hasHeader("x-device-id"));
        QCOMPARE(upload.parts.size(), 1);
        QCOMPARE(upload.parts.constFirst().fileName, QStringLiteral("receipt.jpg"));
        QCOMPARE(upload.parts.constFirst().contentType, QStringLiteral("image/jpeg"));
        QCOMPARE(upload.parts.constFirst().size, qint64(4096));

        // An error status with an envelope gives an answer without data; no reply, nothing.
        const auto unknown = QCoro::waitFor(
            repository.uploadPaymentProof(m_bizId, form, QStringLiteral("inv-none"), m_token));
        // For an unknown invoice the backend's error envelope is still decoded, so there is a
        // value without data, as with the usage history.
        QVERIFY(unknown.value && !unknown.value->data);
        // With the connection dropped there is no envelope to decode, and the result falls to
        // "nothing".
        backend().switches().set(
            "POST", "/billable-invoice/upload-payment-proof", FailureSwitch::drop().always());
        QCOMPARE(outcomeOf(QCoro::waitFor(repository.uploadPaymentProof(
                     m_bizId, form, QStringLiteral("inv-2508"), m_token))),
                 QStringLiteral("nothing"));
    }

    void archive_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<bool>("saved");
        // A delay of 0 leaves the backend's own answer in place, so this is the normal download,
        // put in the same form as the failures.
        QTest::newRow("200") << FailureSwitch::delay(0) << true;
        // Success codes other than 200 do not count as a download.
        QTest::newRow("204") << FailureSwitch::cannedBody(204, "") << false;
        // A partial answer is refused although it has bytes and the right content type, so an
        // incomplete archive is not taken for a whole one.
        QTest::newRow("206") << FailureSwitch::cannedBody(206, "PK", "application/zip") << false;
        QTest::newRow("500") << FailureSwitch::withStatus(500) << false;
        QTest::newRow("no reply") << FailureSwitch::drop().always() << false;
    }
    void archive()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(bool, saved);
        backend().switches().set("GET", "/billable-invoice/download/zip", failure);
        ServiceBillRepository repository;
        const ByteDownloadReply reply =
            QCoro::waitFor(repository.downloadZipFile(QStringLiteral("inv-2508"), m_token));
        // A reference into reply, which lives to the end of the test.
        const std::optional<ByteDownload> &zip = reply.download;
        QCOMPARE(zip.has_value(), saved);
        // Checked before the early return, so the query is verified for the failing rows too,
        // including the one whose connection is dropped.
        QCOMPARE(QString::fromUtf8(lastRequest("GET", "/billable-invoice/download/zip").query),
                 QStringLiteral("id=inv-2508"));
        if (!saved)
            return;
        // ZIP archives begin with PK, which tells the archive from an error text.
        QVERIFY(zip->data.head(2).startsWith("PK"));
        // Looks the header up by its lower-case name. value(0) gives an empty text if there is no
        // such header, so the check fails and nothing is read out of range.
        QVERIFY(zip->headers.value("content-disposition").value(0).contains("filename="));
    }
};

// Provides the application object whose event loop waitFor needs. The moc file follows because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestBillingRepositories)
#include "tst_billing_repositories.moc"
