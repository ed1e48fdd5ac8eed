// The reference of the start-up benchmark: the least a Qt Widgets program does
// to show a window of the app's size, reporting its first frame the same way
// the app does. With --text the window is a label with one line of text, so
// the font system is started before the first frame as in any program that
// shows a letter; without it the window is blank and the font system is only
// started on the way out.

#include "app/first_show_probe.h"

#include <QApplication>
#include <QLabel>

#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    std::unique_ptr<QWidget> window(withText ? new QLabel(QStringLiteral("Talvyn Connect"))
                                             : new QWidget);
    window->setWindowTitle(QStringLiteral("minimal"));
    window->resize(1366, 768);
    FirstShowProbe::install(window.get());
    window->show();
    return app.exec();
}
