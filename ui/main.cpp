#include "app_setup.h"
#include "frm_main.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tq::ui::prepareApplication();
    tq::ui::frmMain window;
    window.show();
    return app.exec();
}
