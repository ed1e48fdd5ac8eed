/*
 * Takes a fetched statement to the save dialog, or reports why it cannot. The context is a
 * QPointer because its widget may be closed during an await.
 */
#include "ktp_statement.h"

#include "app/components/shared/file_downloader/file_downloader.h"
#include "app/components/shared/popup/toast_helper.h"
#include "style_kit/system/localization/app_copy.h"

QCoro::Task<> saveKtpStatement(QPointer<QWidget> context, ByteDownloadReply reply, QString fileName)
{
    if (!reply.reply.ok || !reply.download) {
        const QString what = QStringLiteral("the statement");
        co_await FileDownloader::reportFetchFailure(context, reply.reply, what);
        co_return;
    }
    if (!context)
        co_return;
    const DownloadedBody bytes = reply.download->data;
    // Only the failed outcome leads to the toast; any other ends silently. The context is tested
    // again because the await may have outlasted it.
    const FileDownloader::Result saved =
        co_await FileDownloader::downloadFileFromBytes(context, bytes, fileName);
    // The downloader logged the failed write; the user hears of it here.
    if (saved.outcome == FileDownloader::Outcome::failed && context)
        ToastHelper::show(
            context,
            AppCopy::instance().tr(QStringLiteral("ktp_daftar_aktivitas.unduh_popup.gagal_unduh")));
}
