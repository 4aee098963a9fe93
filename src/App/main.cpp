#include "Platform/Deployment/Deployment.h"
#include "Support/Log.h"

#include <QApplication>

int main(int argc, char** argv) {
    Log::install();
    const QApplication application(argc, argv);
    QApplication::setApplicationName("Velmora");
    QApplication::setApplicationVersion(Deployment::shared().version());
    QApplication::setDesktopFileName("com.velmora.VelmoraBot");
    QApplication::setQuitOnLastWindowClosed(false);
    return QApplication::exec();
}
