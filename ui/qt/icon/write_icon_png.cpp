// Writes the window's icon as the PNG files a desktop's menu shows: trelvo_icon_png FOLDER
// makes FOLDER/32x32/apps/trelvo.png and the same at 48 and 64 pixels, scaled from the 32-pixel
// drawing, in the layout of an icon theme (hicolor).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "ui/qt/pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: %s ORDNER\n", argv[0]);
        return 2;
    }
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QImage icon = trelvo::windowIconPicture().toImage();
    for (const int size : {32, 48, 64}) {
        const QString folder = QString::fromLocal8Bit(argv[1]) + QString("/%1x%1/apps").arg(size);
        const QString file = folder + "/trelvo.png";
        const QImage scaled = size == icon.width() ? icon
                                                   : icon.scaled(size, size, Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation);
        if (!QDir().mkpath(folder) || !scaled.save(file, "PNG")) {
            std::fprintf(stderr, "Die Datei \"%s\" kann nicht geschrieben werden.\n",
                         file.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
