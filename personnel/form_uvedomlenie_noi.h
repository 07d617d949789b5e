#pragma once
// "Уведомление по чл.62, ал.4 от Кодекса на труда !": the company's notifications of contracts
// in a grid with its navigator (each post or delete applied at once), their counts, the file
// "UTD2003.txt" written into a chosen folder and the printed cover letter.
#include "export/report_layout.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>

class DbGridNavigator;
class DbTableModel;
class QLabel;
class QPushButton;

namespace kolv {
class Messages;
}

class TFormUvedomlenieNOI : public QDialog {
    Q_OBJECT
public:
    TFormUvedomlenieNOI(kolv::Messages* messages, QWidget* parent = nullptr);

    // The company's rows and counts re-read.
    void open(QSqlDatabase db, int firm);
    void reload();

    // Asks for the folder of the file; an empty answer (cancel) writes nothing.
    using FolderChooser = std::function<QString(const QString& proposedFile, const QString& folder)>;
    void setFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }
    // Shows the printed cover letter (the preview window by default).
    std::function<void(const kolv::report::PageModel&)> preview;

    // "Запис данни": true when the file was written; *path gets it.
    bool writeFile(QString* path = nullptr);
    // "Придр.писмо".
    void printLetter();

    DbGridNavigator* DBGridUvedNOI = nullptr;
    QLabel* LbBroiZapisi = nullptr;
    QLabel* LbKorekc0 = nullptr;
    QLabel* LbKorekc1 = nullptr;
    QLabel* LbKorekc2 = nullptr;
    QPushButton* BitBtnZapis = nullptr;
    QPushButton* BitBtnPrPismo = nullptr;
    QPushButton* BitBtnIzhod = nullptr;

private:
    void showCounts();

    kolv::Messages* messages_;
    QSqlDatabase db_;
    int firm_ = 0;
    DbTableModel* model_ = nullptr;
    QString folder_;
    FolderChooser chooseFolder_;
};
