// Renders the app icon into a freedesktop icon theme folder, for installing: VelmoraIcons FOLDER.

#include "UI/Mascot/MascotIcons.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first. With the offscreen plugin the icons can be drawn where there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    QTextStream errors(stderr);
    if (arguments.size() != 2) {
        errors << "usage: VelmoraIcons FOLDER\n";
        return 2;
    }
    const MascotIcons icons;
    for (const int pixels : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        // Both %2 markers take the size, so 48 gives FOLDER/hicolor/48x48/apps.
        const QString folder = QString("%1/hicolor/%2x%2/apps").arg(arguments[1]).arg(pixels);
        const QImage image = icons.appIconImage(pixels);
        // The first failure ends the run, and sizes already written stay in place.
        if (image.isNull() || !QDir().mkpath(folder) || !image.save(folder + "/com.velmora.VelmoraBot.png")) {
            errors << "Could not write the " << pixels << " pixel icon into " << folder << ".\n";
            return 1;
        }
    }
    return 0;
}
