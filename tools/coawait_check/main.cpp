// Fails when an awaited call in the given source trees builds a temporary in
// its arguments (see coawait_scan.h); prints each place as file:line.
#include "coawait_scan.h"

#include <QDirIterator>
#include <QFile>
#include <QTextStream>

// Exit codes: 0 when files were read and nothing was found, 1 for findings or when no file was
// read, 2 for a file that cannot be opened.
int main(int argc, char *argv[])
{
    QTextStream out(stdout);
    int files = 0;
    int found = 0;
    // Each argument is the root of a tree searched at every depth.
    for (int a = 1; a < argc; ++a) {
        QDirIterator it(QString::fromLocal8Bit(argv[a]),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            // Ends the run at once, without the summary line, so a partial scan cannot pass for a
            // full one.
            if (!file.open(QIODevice::ReadOnly)) {
                out << path << ": not readable\n";
                return 2;
            }
            ++files;
            const QString text = QString::fromUtf8(file.readAll());
            for (const CoAwaitFinding &f : scanCoAwaitArguments(text)) {
                ++found;
                out << path << ':' << f.line << ": " << f.reason
                    << " in the arguments of an awaited call (build a named local first): "
                    << f.expression << '\n';
            }
        }
    }
    out << files << " files read, " << found << " awaited calls with an in-place temporary\n";
    // Requiring at least one file makes a mistyped folder or an empty argument list fail.
    return found == 0 && files > 0 ? 0 : 1;
}
