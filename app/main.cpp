#include "app/conventions.h"
#include "app/form_kolvetra.h"
#include "app/standard_reports.h"
#include "app/work_folder.h"
#include "ui/date_edit.h"
#include "ui/dm_kolv_ls.h"
#include "ui/message_boxes.h"
#include "ui/wheel_guard.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kolv::app::imposeConventions();
    kolv::app::installReportSources();
    kolv::ui::installWheelGuard(&app);
    kolv::app::BoxMessages messages;
    kolv::ui::DateEdit::setDefaultMessages(&messages);
    // From the desktop menu: the user's own folder, with the demo database on first start.
    if (const kolv::app::WorkFolder w = kolv::app::prepareWorkFolder(app.arguments()); !w.ok) {
        messages.error(w.message);
        return 1;
    }
    TDMKolvLs dm;
    TFormKolvetra form(&dm, &messages);
    // For the start-up benchmark: end as soon as the window shows its data.
    if (qEnvironmentVariableIsSet("KOLVETRA_QUIT_AFTER_START"))
        QObject::connect(&form, &TFormKolvetra::startUpDone, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
    form.show();
    return app.exec();
}
