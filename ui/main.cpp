#include "app_setup.h"
#include "frm_main.h"
#include "platform_choice.h"
#include "termination.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    tq::ui::installTerminationHandlers();
    const QByteArray platform = tq::ui::preferredPlatform(tq::ui::currentDisplayEnvironment());
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);

    QApplication app(argc, argv);
    tq::ui::prepareApplication();
    tq::ui::frmMain window;
    tq::ui::closeOnTermination(&window);
    window.show();
    return app.exec();
}
