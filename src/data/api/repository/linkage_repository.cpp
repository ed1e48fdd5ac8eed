/*
 * Sends the two linkage submissions, a multipart deposit and a JSON credit application, through
 * one shared API client. Both follow the same path: build the body, take the headers from the
 * credentials, await the post, then let SubmissionReply judge the answer. Nothing is kept between
 * calls.
 */
#include "linkage_repository.h"

#include "data/api/client/api_client_talvyn_connect_linkage.h"
#include "data/api/repository/submission_reply.h"

MultipartForm LinkageRepository::depositoForm(const LinkageDepositoBody &body,
                                              const std::optional<QString> &letterPath)
{
    MultipartForm form;
    // The amount goes out as plain decimal digits with no grouping, so 1500000 is sent as
    // "1500000".
    form.addText(QStringLiteral("nominal"), QString::number(body.nominal))
        .addText(QStringLiteral("detailPenggunaan"), body.detailPenggunaan)
        .addText(QStringLiteral("namaBank"), body.namaBank)
        .addText(QStringLiteral("namaRekeningBank"), body.namaRekeningBank)
        .addText(QStringLiteral("noRekeningBank"), body.noRekeningBank);
    // Without a letter the form has no "file" part at all, rather than an empty one.
    if (letterPath)
        form.addFile(QStringLiteral("file"),
                     *letterPath,
                     letterFileName(*letterPath),
                     QStringLiteral("application/octet-stream"));
    return form;
}

QString LinkageRepository::letterFileName(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // For "/tmp/a/surat.pdf" the last slash is at 6, so mid(7) gives "surat.pdf"; a path ending in
    // a slash gives an empty name.
    return slash < 0 ? path : path.mid(slash + 1);
}

QCoro::Task<ApiResult<LinkageDepositoResponse>> LinkageRepository::submitDeposito(
    LinkageDepositoBody body, std::optional<QString> letterPath, ServiceCredentials credentials)
{
    const RequestBody form = depositoForm(body, letterPath);
    const HeaderList headers = credentials.headers();
    const ApiReply reply = co_await ApiClientTalvynConnectLinkage::instance().post(
        QStringLiteral("/linkage/deposit"), form, headers);
    co_return SubmissionReply::read(reply);
}

QCoro::Task<ApiResult<LinkageCreditResponse>>
LinkageRepository::submitLinkageCredit(OrderedJsonObject body, ServiceCredentials credentials)
{
    const RequestBody json = body;
    const HeaderList headers = credentials.headers();
    const ApiReply reply = co_await ApiClientTalvynConnectLinkage::instance().post(
        QStringLiteral("/linkage/kredit"), json, headers);
    co_return SubmissionReply::read(reply);
}
