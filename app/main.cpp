#include "app/conventions.h"
#include "app/dm_kolv_ls.h"
#include "app/form_kolvetra.h"
#include "app/message_boxes.h"
#include "app/standard_reports.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kolv::app::imposeConventions();
    kolv::app::installReportSources();
    TDMKolvLs dm;
    kolv::app::BoxMessages messages;
    TFormKolvetra form(&dm, &messages);
    // For the start-up benchmark: end as soon as the window shows its data.
    if (qEnvironmentVariableIsSet("KOLVETRA_QUIT_AFTER_START"))
        QObject::connect(&form, &TFormKolvetra::startUpDone, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
    form.show();
    return app.exec();
}
