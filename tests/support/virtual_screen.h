// A virtual X server for the tests that start the real program on a
// screen of its own and look at what it shows.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>

// A virtual X server on a free display of its own, ended with the object.
class VirtualScreen {
public:
    VirtualScreen(int width, int height) {
        // -displayfd picks a free display and writes its number. -noreset:
        // a server whose last client leaves starts over, refusing
        // connections meanwhile; a client that came and went before the
        // program (one still bound for the display's last server) must not
        // keep the program off the screen.
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", QString("%1x%2x24").arg(width).arg(height),
                               "-nolisten", "tcp", "-noreset"});
        QByteArray out;
        for (int i = 0; i < 200 && !out.contains('\n') && server_.state() != QProcess::NotRunning; ++i) {
            server_.waitForReadyRead(50);
            out += server_.readAllStandardOutput();
        }
        if (out.contains('\n')) display_ = ":" + QString::fromLatin1(out.trimmed());
    }
    ~VirtualScreen() {
        server_.kill();
        server_.waitForFinished(5000);
    }
    QString Display() const { return display_; }
    // The whole screen as the X server holds it, through ImageMagick.
    QImage Shot() const {
        QProcess import;
        import.start("import", {"-display", display_, "-window", "root", "png:-"});
        if (!import.waitForFinished(10000)) return QImage();
        return QImage::fromData(import.readAllStandardOutput(), "PNG");
    }

private:
    QProcess server_;
    QString display_;
};
